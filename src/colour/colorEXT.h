// One place to call every colour operation of the kit from: each has its own form and a form whose first
// argument is a receiver value, ignored, so call sites can read value-first. Nothing here adds behaviour.
#pragma once

#include <string>
#include <vector>

#include "colour/colorSpace.h"
#include "colour/guideDistance.h"
#include "colour/mixingMethod.h"
#include "colour/unitOfTime.h"
#include "colour/updateLocation.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace corvalen {

// Gathers static overloads that take a colour in one shape and hand back a converted, measured,
// mixed or blended result. The class holds no data, so one call leaves nothing behind here that a
// later call depends on. Overload resolution does the routing: a receiver form has one more
// argument at the front, and where two forms of an operation then have equally many arguments, the
// argument types decide. A guided blend chains three steps: calcGuideDistance gives a distance,
// calcLerpValue turns it and a duration into a fraction, and colorLerp applies that fraction to
// two colours.
class colorEXT {
public:
    // Component formats (array forms of colorFormatConversion).
    static std::vector<float> _float_to_255(const std::vector<float>& numFloat);
    // Both parameters have the same type, so swapped arguments still compile and convert the wrong
    // array. The input is the second one: _float_to_255(a, {0.5f}) gives {127.5} whatever a holds.
    static std::vector<float> _float_to_255(const std::vector<float>& receiver, const std::vector<float>& numFloat);
    // Components above 1 are not cut off on the way to hex: 2.0 becomes 510 and then "1fe", three
    // digits instead of two. Code that joins the texts into a fixed-width colour must keep its
    // input within 0..1.
    static std::vector<std::string> _float_to_hex(const std::vector<float>& numFloat);
    static std::vector<std::string> _float_to_hex(const std::vector<float>& receiver,
                                                  const std::vector<float>& numFloat);
    static std::vector<float> _255_to_float(const std::vector<float>& num255);
    static std::vector<float> _255_to_float(const std::vector<float>& receiver, const std::vector<float>& num255);
    // Halves round to the even neighbour, so {10.5, 11.5} gives {"0a", "0c"}. One NaN or one
    // component beyond 32 bits makes the whole call throw, and no partial array comes back.
    static std::vector<std::string> _255_to_hex(const std::vector<float>& num255);
    static std::vector<std::string> _255_to_hex(const std::vector<float>& receiver, const std::vector<float>& num255);
    // Hex values above ff are cut to 255 first, so "1fe" reads as 1 and not as 2. An out-of-range
    // component therefore does not survive a trip through hex text and back.
    static std::vector<float> _hex_to_float(const std::vector<std::string>& numHex);
    static std::vector<float> _hex_to_float(const std::vector<std::string>& receiver,
                                            const std::vector<std::string>& numHex);
    // The results are whole numbers, because hex text holds no fraction: 127.5 is written as "80"
    // and comes back as 128.
    static std::vector<float> _hex_to_255(const std::vector<std::string>& numHex);
    static std::vector<float> _hex_to_255(const std::vector<std::string>& receiver,
                                          const std::vector<std::string>& numHex);

    // Container types (colorTypeConversion).
    static std::vector<float> vector2_to_array(platform::Vector2 vector2);
    // In these container pairs the receiver and the value share one type, so only the position
    // tells them apart: the last argument is the one converted.
    static std::vector<float> vector2_to_array(platform::Vector2 receiver, platform::Vector2 vector2);
    static std::vector<float> vector3_to_array(platform::Vector3 vector3);
    static std::vector<float> vector3_to_array(platform::Vector3 receiver, platform::Vector3 vector3);
    static platform::Color vector3_to_color(platform::Vector3 vector3);
    static platform::Color vector3_to_color(platform::Vector3 receiver, platform::Vector3 vector3);
    static std::vector<float> vector4_to_array(platform::Vector4 vector4);
    static std::vector<float> vector4_to_array(platform::Vector4 receiver, platform::Vector4 vector4);
    static platform::Vector3 color_to_vector3(platform::Color color);
    static platform::Vector3 color_to_vector3(platform::Color receiver, platform::Color color);
    static std::vector<float> color_to_array(platform::Color color);
    static std::vector<float> color_to_array(platform::Color receiver, platform::Color color);
    // The length of a std::vector is known only at run time, so the compiler accepts an array of
    // any length for each of these targets. Matching the component count is up to the caller.
    static platform::Vector2 array_to_vector2(const std::vector<float>& array);
    static platform::Vector2 array_to_vector2(const std::vector<float>& receiver, const std::vector<float>& array);
    static platform::Vector3 array_to_vector3(const std::vector<float>& array);
    static platform::Vector3 array_to_vector3(const std::vector<float>& receiver, const std::vector<float>& array);
    static platform::Color array_to_color(const std::vector<float>& array);
    static platform::Color array_to_color(const std::vector<float>& receiver, const std::vector<float>& array);
    static platform::Vector4 array_to_vector4(const std::vector<float>& array);
    static platform::Vector4 array_to_vector4(const std::vector<float>& receiver, const std::vector<float>& array);

    // In place, returning the array itself (colorOtherOps).
    static std::vector<float>& nanCheck(std::vector<float>& array);
    // The array is a non-const reference and needs a named vector, while the receiver is const and
    // may be a temporary. The returned reference is to array, not to receiver.
    static std::vector<float>& nanCheck(const std::vector<float>& receiver, std::vector<float>& array);
    // As nanCheck hands back the vector it was given, the calls nest: clamp(nanCheck(a), 0.0f,
    // 255.0f) works on a alone, without a copy. The returned reference is valid only while a
    // lives.
    static std::vector<float>& clamp(std::vector<float>& array, float min, float max);
    static std::vector<float>& clamp(const std::vector<float>& receiver, std::vector<float>& array, float min,
                                     float max);

    // Colour models (rgb2ryb_ryb2rgb, rgb2cmyk_cmyk2rgb).
    static std::vector<float> rgb255_to_ryb255(const std::vector<float>& rgb255);
    // The receiver is a Color here although value and result are arrays, unlike in the array
    // conversions above, where both have the same type.
    static std::vector<float> rgb255_to_ryb255(platform::Color receiver, const std::vector<float>& rgb255);
    static std::vector<float> ryb255_to_rgb255(const std::vector<float>& ryb255);
    static std::vector<float> ryb255_to_rgb255(platform::Color receiver, const std::vector<float>& ryb255);
    static std::vector<float> rgb255_to_cmyk255(const std::vector<float>& rgb255);
    static std::vector<float> rgb255_to_cmyk255(platform::Color receiver, const std::vector<float>& rgb255);
    static std::vector<float> cmyk255_to_rgb255(const std::vector<float>& cmyk255);
    static std::vector<float> cmyk255_to_rgb255(platform::Color receiver, const std::vector<float>& cmyk255);

    // Log printing (colorOtherOps); in the labelled receiver forms the label follows the receiver.
    static void print(platform::Vector4 value);
    // With two arguments the first one's type decides its role: a value of the printed type is an
    // ignored receiver, a string is the label.
    static void print(platform::Vector4 receiver, platform::Vector4 value);
    static void print(const std::string& printLabel, platform::Vector4 value);
    static void print(platform::Vector4 receiver, const std::string& printLabel, platform::Vector4 value);
    static void print(platform::Vector3 value);
    static void print(platform::Vector3 receiver, platform::Vector3 value);
    static void print(const std::string& printLabel, platform::Vector3 value);
    static void print(platform::Vector3 receiver, const std::string& printLabel, platform::Vector3 value);
    static void print(platform::Color value);
    static void print(platform::Color receiver, platform::Color value);
    static void print(const std::string& printLabel, platform::Color value);
    static void print(platform::Color receiver, const std::string& printLabel, platform::Color value);
    static void print(platform::Vector2 value);
    static void print(platform::Vector2 receiver, platform::Vector2 value);
    static void print(const std::string& printLabel, platform::Vector2 value);
    static void print(platform::Vector2 receiver, const std::string& printLabel, platform::Vector2 value);
    static void print(const std::vector<float>& value);
    static void print(const std::vector<float>& receiver, const std::vector<float>& value);
    static void print(const std::string& printLabel, const std::vector<float>& value);
    static void print(const std::vector<float>& receiver, const std::string& printLabel,
                      const std::vector<float>& value);

    // Distances (colorDistances).
    static float distBetweenColors(platform::Color color1, platform::Color color2, colorSpace colorSpaceUsed);
    static float distBetweenColors(platform::Color receiver, platform::Color color1, platform::Color color2,
                                   colorSpace colorSpaceUsed);
    // No colorSpace is passed, so nothing in the call says which model the arrays are in. The
    // caller has to give both in the same model and on the same scale.
    static float distBetweenColors(const std::vector<float>& color1, const std::vector<float>& color2);
    // Has three arguments, just like the Color form that ends in a colorSpace; the two arrays at
    // the end select this one.
    static float distBetweenColors(platform::Color receiver, const std::vector<float>& color1,
                                   const std::vector<float>& color2);

    // Complements (colorCompliments).
    static platform::Color complimentary(platform::Color origColor, colorSpace csToUse);
    static platform::Color complimentary(platform::Color receiver, platform::Color origColor, colorSpace csToUse);
    // floatLimit is an int, so a float argument loses its fraction on the way in: 254.9f arrives
    // as 254.
    static std::vector<float> complimentary(const std::vector<float>& color, int floatLimit);
    static std::vector<float> complimentary(platform::Color receiver, const std::vector<float>& color, int floatLimit);

    // Mixing (colorMixing).
    static platform::Color mixColors(const std::vector<platform::Color>& colors, colorSpace csToUse, mixingMethod mm);
    // Takes four arguments, as the form with quantities below does. A single Color in front
    // selects this one, a vector of colours the other.
    static platform::Color mixColors(platform::Color receiver, const std::vector<platform::Color>& colors,
                                     colorSpace csToUse, mixingMethod mm);
    // Colours and quantities travel in separate vectors, and the types do not tie their lengths
    // together, so the caller must keep the two in step.
    static platform::Color mixColors(const std::vector<platform::Color>& colors,
                                     const std::vector<float>& colorQuantities, colorSpace csToUse, mixingMethod mm);
    static platform::Color mixColors(platform::Color receiver, const std::vector<platform::Color>& colors,
                                     const std::vector<float>& colorQuantities, colorSpace csToUse, mixingMethod mm);
    static platform::Color mixColors(const std::vector<platform::Color>& colors,
                                     const std::vector<float>& colorQuantities, colorSpace csToUse, mixingMethod mm,
                                     bool ignoreQuants);
    static platform::Color mixColors(platform::Color receiver, const std::vector<platform::Color>& colors,
                                     const std::vector<float>& colorQuantities, colorSpace csToUse, mixingMethod mm,
                                     bool ignoreQuants);

    // Blends (colorLerping).
    static std::vector<float> colorLerp(std::vector<float> start, const std::vector<float>& end, float lerpValue);
    // start is taken by value: a named array is copied and stays as it was, while std::move hands
    // its buffer over.
    static std::vector<float> colorLerp(platform::Color receiver, std::vector<float> start,
                                        const std::vector<float>& end, float lerpValue);
    // The fraction covers the way from the given start. Feeding each result back in as start with
    // a fixed 0.5 covers half of what is left each time: 0.5, 0.75, 0.875. For a steady pace,
    // calcLerpValue works out a new fraction from the distance left.
    static platform::Color colorLerp(platform::Color start, platform::Color end, float lerpValue, colorSpace csToUse);
    static platform::Color colorLerp(platform::Color receiver, platform::Color start, platform::Color end,
                                     float lerpValue, colorSpace csToUse);

    // Guided colour blends (colorLerpHelper).
    static float calcGuideDistance(platform::Color startColor, platform::Color currColor, platform::Color endColor,
                                   colorSpace CS, guideDistance GD);
    // Four colours stand in a row here, so startColor is the second argument, not the first. The
    // argument count selects the form: six with a receiver, five without.
    static float calcGuideDistance(platform::Color receiver, platform::Color startColor, platform::Color currColor,
                                   platform::Color endColor, colorSpace CS, guideDistance GD);
    // The velocity is divided by a distance in the model CS names, so it has to be measured in
    // that same model. At 5 per frame with 50 left the fraction is 0.1.
    static float calcLerpValue(platform::Color startColor, platform::Color currColor, platform::Color endColor,
                               float lerpVelocity_DperF, colorSpace CS);
    static float calcLerpValue(platform::Color receiver, platform::Color startColor, platform::Color currColor,
                               platform::Color endColor, float lerpVelocity_DperF, colorSpace CS);
    // Keep guideDistance fixed for the whole blend: 100 over 20 frames is 5 per frame, at each
    // point of the way. Passing the distance still left instead makes the fraction 1/20 on each
    // call, so the blend slows down as it nears the end. Within this signature the float hides the
    // type of the same name.
    static float calcLerpValue(platform::Color startColor, platform::Color currColor, platform::Color endColor,
                               float guideDistance, float guideTime, unitOfTime UOT_GD, updateLocation UL,
                               colorSpace CS);
    static float calcLerpValue(platform::Color receiver, platform::Color startColor, platform::Color currColor,
                               platform::Color endColor, float guideDistance, float guideTime, unitOfTime UOT_GD,
                               updateLocation UL, colorSpace CS);
};

}  // namespace corvalen

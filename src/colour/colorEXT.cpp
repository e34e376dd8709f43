// Forwarding of the colour operations; each receiver form drops its receiver and calls the plain form.
// Keeping these one-liners means the behaviour lives only in the classes they forward to.
#include "colour/colorEXT.h"

#include <utility>

#include "colour/colorCompliments.h"
#include "colour/colorDistances.h"
#include "colour/colorFormatConversion.h"
#include "colour/colorLerpHelper.h"
#include "colour/colorLerping.h"
#include "colour/colorMixing.h"
#include "colour/colorOtherOps.h"
#include "colour/colorTypeConversion.h"
#include "colour/rgb2cmyk_cmyk2rgb.h"
#include "colour/rgb2ryb_ryb2rgb.h"

namespace corvalen {

using platform::Color;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;
using Floats = std::vector<float>;
using Texts = std::vector<std::string>;

// Gathers the kit's conversions, checks, printing, distances, complements, mixing and lerping
// under one class, passing arguments on without working on them. Operations come in pairs: the
// plain form calls the class that does the work, and the receiver form takes one more argument in
// front, ignores it and calls the plain form. A change to a plain form therefore reaches its
// receiver form too. The argument count tells the two apart, and no state is kept here between
// calls.
Floats colorEXT::_float_to_255(const Floats& numFloat) { return colorFormatConversion::_float_to_255(numFloat); }
// The receiver has no name because it is never read: _float_to_255(a, b) converts b, whatever a
// holds.
Floats colorEXT::_float_to_255(const Floats&, const Floats& numFloat) { return _float_to_255(numFloat); }
Texts colorEXT::_float_to_hex(const Floats& numFloat) { return colorFormatConversion::_float_to_hex(numFloat); }
Texts colorEXT::_float_to_hex(const Floats&, const Floats& numFloat) { return _float_to_hex(numFloat); }
Floats colorEXT::_255_to_float(const Floats& num255) { return colorFormatConversion::_255_to_float(num255); }
Floats colorEXT::_255_to_float(const Floats&, const Floats& num255) { return _255_to_float(num255); }
Texts colorEXT::_255_to_hex(const Floats& num255) { return colorFormatConversion::_255_to_hex(num255); }
Texts colorEXT::_255_to_hex(const Floats&, const Floats& num255) { return _255_to_hex(num255); }
// Hex values travel as strings, so this pair and the next take texts and give floats, while the
// _to_hex forms take floats and give texts.
Floats colorEXT::_hex_to_float(const Texts& numHex) { return colorFormatConversion::_hex_to_float(numHex); }
Floats colorEXT::_hex_to_float(const Texts&, const Texts& numHex) { return _hex_to_float(numHex); }
Floats colorEXT::_hex_to_255(const Texts& numHex) { return colorFormatConversion::_hex_to_255(numHex); }
Floats colorEXT::_hex_to_255(const Texts&, const Texts& numHex) { return _hex_to_255(numHex); }

Floats colorEXT::vector2_to_array(Vector2 vector2) { return colorTypeConversion::vector2_to_array(vector2); }
// The inner call has one argument, so it picks the plain form above and cannot come back here.
Floats colorEXT::vector2_to_array(Vector2, Vector2 vector2) { return vector2_to_array(vector2); }
Floats colorEXT::vector3_to_array(Vector3 vector3) { return colorTypeConversion::vector3_to_array(vector3); }
Floats colorEXT::vector3_to_array(Vector3, Vector3 vector3) { return vector3_to_array(vector3); }
Color colorEXT::vector3_to_color(Vector3 vector3) { return colorTypeConversion::vector3_to_color(vector3); }
Color colorEXT::vector3_to_color(Vector3, Vector3 vector3) { return vector3_to_color(vector3); }
Floats colorEXT::vector4_to_array(Vector4 vector4) { return colorTypeConversion::vector4_to_array(vector4); }
Floats colorEXT::vector4_to_array(Vector4, Vector4 vector4) { return vector4_to_array(vector4); }
Vector3 colorEXT::color_to_vector3(Color color) { return colorTypeConversion::color_to_vector3(color); }
Vector3 colorEXT::color_to_vector3(Color, Color color) { return color_to_vector3(color); }
Floats colorEXT::color_to_array(Color color) { return colorTypeConversion::color_to_array(color); }
Floats colorEXT::color_to_array(Color, Color color) { return color_to_array(color); }
// No length is checked on the way through; an array that does not fit the target type is left to
// colorTypeConversion.
Vector2 colorEXT::array_to_vector2(const Floats& array) { return colorTypeConversion::array_to_vector2(array); }
Vector2 colorEXT::array_to_vector2(const Floats&, const Floats& array) { return array_to_vector2(array); }
Vector3 colorEXT::array_to_vector3(const Floats& array) { return colorTypeConversion::array_to_vector3(array); }
Vector3 colorEXT::array_to_vector3(const Floats&, const Floats& array) { return array_to_vector3(array); }
Color colorEXT::array_to_color(const Floats& array) { return colorTypeConversion::array_to_color(array); }
Color colorEXT::array_to_color(const Floats&, const Floats& array) { return array_to_color(array); }
Vector4 colorEXT::array_to_vector4(const Floats& array) { return colorTypeConversion::array_to_vector4(array); }
Vector4 colorEXT::array_to_vector4(const Floats&, const Floats& array) { return array_to_vector4(array); }

// The parameter is a non-const reference, so the caller's own array is handed on, not a copy, and
// a temporary cannot be passed. The conversions above take their arrays as const and return new
// values instead.
Floats& colorEXT::nanCheck(Floats& array) { return colorOtherOps::nanCheck(array); }
// Only the second array can be changed: in nanCheck(a, b) it is b that is handed on, and the const
// receiver a stays as it was.
Floats& colorEXT::nanCheck(const Floats&, Floats& array) { return nanCheck(array); }
// min and max go on as given; nothing here checks that min is the smaller.
Floats& colorEXT::clamp(Floats& array, float min, float max) { return colorOtherOps::clamp(array, min, max); }
Floats& colorEXT::clamp(const Floats&, Floats& array, float min, float max) { return clamp(array, min, max); }

// The model conversions work on the 255 form, so unit floats go through _float_to_255 first, as
// ModelArray::FromColor does.
Floats colorEXT::rgb255_to_ryb255(const Floats& rgb255) { return rgb2ryb_ryb2rgb::rgb255_to_ryb255(rgb255); }
// Here the receiver is a Color though the data is an array. Its components play no part in the
// result, so the array to convert must still be passed.
Floats colorEXT::rgb255_to_ryb255(Color, const Floats& rgb255) { return rgb255_to_ryb255(rgb255); }
Floats colorEXT::ryb255_to_rgb255(const Floats& ryb255) { return rgb2ryb_ryb2rgb::ryb255_to_rgb255(ryb255); }
Floats colorEXT::ryb255_to_rgb255(Color, const Floats& ryb255) { return ryb255_to_rgb255(ryb255); }
// A CMYK array has four components and an RGB one three, so the two cannot be compared directly:
// distBetweenColors gives 0 for them.
Floats colorEXT::rgb255_to_cmyk255(const Floats& rgb255) { return rgb2cmyk_cmyk2rgb::rgb255_to_cmyk255(rgb255); }
Floats colorEXT::rgb255_to_cmyk255(Color, const Floats& rgb255) { return rgb255_to_cmyk255(rgb255); }
// The result is still in the 255 form; ModelArray::ToColor shows the _255_to_float step needed
// before array_to_color.
Floats colorEXT::cmyk255_to_rgb255(const Floats& cmyk255) { return rgb2cmyk_cmyk2rgb::cmyk255_to_rgb255(cmyk255); }
Floats colorEXT::cmyk255_to_rgb255(Color, const Floats& cmyk255) { return cmyk255_to_rgb255(cmyk255); }

void colorEXT::print(Vector4 value) { colorOtherOps::print(value); }
void colorEXT::print(Vector4, Vector4 value) { print(value); }
void colorEXT::print(const std::string& printLabel, Vector4 value) { colorOtherOps::print(printLabel, value); }
// With a receiver the label moves to second place and the value to third: print(v, "mix", w)
// passes on "mix" and w, not v.
void colorEXT::print(Vector4, const std::string& printLabel, Vector4 value) { print(printLabel, value); }
void colorEXT::print(Vector3 value) { colorOtherOps::print(value); }
void colorEXT::print(Vector3, Vector3 value) { print(value); }
void colorEXT::print(const std::string& printLabel, Vector3 value) { colorOtherOps::print(printLabel, value); }
void colorEXT::print(Vector3, const std::string& printLabel, Vector3 value) { print(printLabel, value); }
void colorEXT::print(Color value) { colorOtherOps::print(value); }
void colorEXT::print(Color, Color value) { print(value); }
void colorEXT::print(const std::string& printLabel, Color value) { colorOtherOps::print(printLabel, value); }
void colorEXT::print(Color, const std::string& printLabel, Color value) { print(printLabel, value); }
void colorEXT::print(Vector2 value) { colorOtherOps::print(value); }
void colorEXT::print(Vector2, Vector2 value) { print(value); }
void colorEXT::print(const std::string& printLabel, Vector2 value) { colorOtherOps::print(printLabel, value); }
void colorEXT::print(Vector2, const std::string& printLabel, Vector2 value) { print(printLabel, value); }
void colorEXT::print(const Floats& value) { colorOtherOps::print(value); }
void colorEXT::print(const Floats&, const Floats& value) { print(value); }
void colorEXT::print(const std::string& printLabel, const Floats& value) { colorOtherOps::print(printLabel, value); }
void colorEXT::print(const Floats&, const std::string& printLabel, const Floats& value) { print(printLabel, value); }

// Measured on the 255 scale: in RGB, pure red to pure green is the root of 255² + 255², about
// 360.62. Alpha does not count.
float colorEXT::distBetweenColors(Color color1, Color color2, colorSpace colorSpaceUsed) {
    return colorDistances::distBetweenColors(color1, color2, colorSpaceUsed);
}
// With three colours in the call, the distance is between the last two.
float colorEXT::distBetweenColors(Color, Color color1, Color color2, colorSpace colorSpaceUsed) {
    return distBetweenColors(color1, color2, colorSpaceUsed);
}
// The arrays are compared as they stand, with no model conversion, so both must already be in the
// same model and scale. Empty arrays, unequal lengths and more than four components give 0.
float colorEXT::distBetweenColors(const Floats& color1, const Floats& color2) {
    return colorDistances::distBetweenColors(color1, color2);
}
float colorEXT::distBetweenColors(Color, const Floats& color1, const Floats& color2) {
    return distBetweenColors(color1, color2);
}

// Each component of the model array is taken from 255, so in RGB (255, 0, 0) becomes (0, 255,
// 255). The result is opaque whatever alpha came in.
Color colorEXT::complimentary(Color origColor, colorSpace csToUse) {
    return colorCompliments::complimentary(origColor, csToUse);
}
Color colorEXT::complimentary(Color, Color origColor, colorSpace csToUse) { return complimentary(origColor, csToUse); }
// floatLimit is the top of the array's scale: with 255, {200, 50, 0} becomes {55, 205, 255}. Unit
// floats need 1, and a component above the limit comes out negative, since nothing is clamped.
Floats colorEXT::complimentary(const Floats& color, int floatLimit) {
    return colorCompliments::complimentary(color, floatLimit);
}
Floats colorEXT::complimentary(Color, const Floats& color, int floatLimit) { return complimentary(color, floatLimit); }

Color colorEXT::mixColors(const std::vector<Color>& colors, colorSpace csToUse, mixingMethod mm) {
    return colorMixing::mixColors(colors, csToUse, mm);
}
Color colorEXT::mixColors(Color, const std::vector<Color>& colors, colorSpace csToUse, mixingMethod mm) {
    return mixColors(colors, csToUse, mm);
}
// Neither the lengths of the two lists nor an empty list is checked on the way through;
// colorMixing receives them as they are.
Color colorEXT::mixColors(const std::vector<Color>& colors, const Floats& colorQuantities, colorSpace csToUse,
                          mixingMethod mm) {
    return colorMixing::mixColors(colors, colorQuantities, csToUse, mm);
}
Color colorEXT::mixColors(Color, const std::vector<Color>& colors, const Floats& colorQuantities, colorSpace csToUse,
                          mixingMethod mm) {
    return mixColors(colors, colorQuantities, csToUse, mm);
}
// Leaving ignoreQuants out picks the overload above, which calls colorMixing without the flag; no
// value for it is filled in here.
Color colorEXT::mixColors(const std::vector<Color>& colors, const Floats& colorQuantities, colorSpace csToUse,
                          mixingMethod mm, bool ignoreQuants) {
    return colorMixing::mixColors(colors, colorQuantities, csToUse, mm, ignoreQuants);
}
Color colorEXT::mixColors(Color, const std::vector<Color>& colors, const Floats& colorQuantities, colorSpace csToUse,
                          mixingMethod mm, bool ignoreQuants) {
    return mixColors(colors, colorQuantities, csToUse, mm, ignoreQuants);
}

// start is this call's own copy, so moving it on leaves an array the caller passed by name
// untouched. end is only borrowed and must outlive the call.
Floats colorEXT::colorLerp(Floats start, const Floats& end, float lerpValue) {
    return colorLerping::colorLerp(std::move(start), end, lerpValue);
}
// Without this std::move the plain form, which takes start by value, would copy the whole array
// again.
Floats colorEXT::colorLerp(Color, Floats start, const Floats& end, float lerpValue) {
    return colorLerp(std::move(start), end, lerpValue);
}
// lerpValue is not limited here; a value outside 0 to 1 goes on as given.
Color colorEXT::colorLerp(Color start, Color end, float lerpValue, colorSpace csToUse) {
    return colorLerping::colorLerp(start, end, lerpValue, csToUse);
}
Color colorEXT::colorLerp(Color, Color start, Color end, float lerpValue, colorSpace csToUse) {
    return colorLerp(start, end, lerpValue, csToUse);
}

// The three colours share one type, so a swapped order still compiles: it is start, current, end
// here and in calcLerpValue.
float colorEXT::calcGuideDistance(Color startColor, Color currColor, Color endColor, colorSpace CS, guideDistance GD) {
    return colorLerpHelper::calcGuideDistance(startColor, currColor, endColor, CS, GD);
}
float colorEXT::calcGuideDistance(Color, Color startColor, Color currColor, Color endColor, colorSpace CS,
                                  guideDistance GD) {
    return calcGuideDistance(startColor, currColor, endColor, CS, GD);
}
float colorEXT::calcLerpValue(Color startColor, Color currColor, Color endColor, float lerpVelocity_DperF,
                              colorSpace CS) {
    return colorLerpHelper::calcLerpValue(startColor, currColor, endColor, lerpVelocity_DperF, CS);
}
float colorEXT::calcLerpValue(Color, Color startColor, Color currColor, Color endColor, float lerpVelocity_DperF,
                              colorSpace CS) {
    return calcLerpValue(startColor, currColor, endColor, lerpVelocity_DperF, CS);
}
// Takes a distance and a time where the overload above takes a velocity. Both are plain floats
// side by side, so the order matters: distance first, then time. Inside this function the
// parameter guideDistance hides the type of that name which calcGuideDistance uses.
float colorEXT::calcLerpValue(Color startColor, Color currColor, Color endColor, float guideDistance, float guideTime,
                              unitOfTime UOT_GD, updateLocation UL, colorSpace CS) {
    return colorLerpHelper::calcLerpValue(startColor, currColor, endColor, guideDistance, guideTime, UOT_GD, UL, CS);
}
// The first of the four colours is the receiver; start, current and end are the three after it.
float colorEXT::calcLerpValue(Color, Color startColor, Color currColor, Color endColor, float guideDistance,
                              float guideTime, unitOfTime UOT_GD, updateLocation UL, colorSpace CS) {
    return calcLerpValue(startColor, currColor, endColor, guideDistance, guideTime, UOT_GD, UL, CS);
}

}  // namespace corvalen

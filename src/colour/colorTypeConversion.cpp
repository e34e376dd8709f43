// Container conversions of the colour kit.
// Lengths are checked exactly rather than read loosely, so a CMYK array never passes for an RGB one.
#include "colour/colorTypeConversion.h"

namespace corvalen {

// Converts between platform vectors or colours and plain float arrays, copying components in order
// without scaling them. Each direction stands alone and keeps no state; the array readers test the
// length before they index, so a short array is never read past its end.
std::vector<float> colorTypeConversion::vector2_to_array(platform::Vector2 vector2) { return {vector2.x, vector2.y}; }

platform::Vector2 colorTypeConversion::array_to_vector2(const std::vector<float>& array) {
    if (array.size() != 2) {
        return {};
    }
    return {array[0], array[1]};
}

std::vector<float> colorTypeConversion::vector3_to_array(platform::Vector3 vector3) {
    return {vector3.x, vector3.y, vector3.z};
}

platform::Color colorTypeConversion::vector3_to_color(platform::Vector3 vector3) {
    return {vector3.x, vector3.y, vector3.z, 1.0f};
}

platform::Vector3 colorTypeConversion::array_to_vector3(const std::vector<float>& array) {
    // An array of four gives the zero vector here, not its first three elements;
    // lerpHelper::array_to_vector3 is the looser reader that takes the first three.
    if (array.size() != 3) {
        return {};
    }
    return {array[0], array[1], array[2]};
}

platform::Color colorTypeConversion::array_to_color(const std::vector<float>& array) {
    if (array.size() != 3) {
        return platform::Color::Black();
    }
    return {array[0], array[1], array[2], 1.0f};
}

// Alpha is lost on this path: a colour with alpha 0.5 sent through here and back through
// vector3_to_color returns with alpha 1.
platform::Vector3 colorTypeConversion::color_to_vector3(platform::Color color) { return {color.r, color.g, color.b}; }

std::vector<float> colorTypeConversion::color_to_array(platform::Color color) { return {color.r, color.g, color.b}; }

std::vector<float> colorTypeConversion::vector4_to_array(platform::Vector4 vector4) {
    return {vector4.x, vector4.y, vector4.z, vector4.w};
}

platform::Vector4 colorTypeConversion::array_to_vector4(const std::vector<float>& array) {
    // Three elements are not padded with a fourth; they give the zero vector.
    if (array.size() != 4) {
        return {};
    }
    return {array[0], array[1], array[2], array[3]};
}

}  // namespace corvalen

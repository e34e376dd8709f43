// Moves colour data between the platform's vectors and colours and the kit's plain float arrays.
// A wrong-length array never fails: it turns into the zero vector or black, so callers can chain conversions.
#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace corvalen {

class colorTypeConversion {
public:
    static std::vector<float> vector2_to_array(platform::Vector2 vector2);
    // (a0, a1) for exactly two elements, otherwise (0, 0).
    static platform::Vector2 array_to_vector2(const std::vector<float>& array);

    static std::vector<float> vector3_to_array(platform::Vector3 vector3);
    // An opaque colour (x, y, z, 1).
    static platform::Color vector3_to_color(platform::Vector3 vector3);
    // (a0, a1, a2) for exactly three elements, otherwise (0, 0, 0).
    static platform::Vector3 array_to_vector3(const std::vector<float>& array);
    // Opaque (a0, a1, a2) for exactly three elements, otherwise opaque black.
    static platform::Color array_to_color(const std::vector<float>& array);

    static platform::Vector3 color_to_vector3(platform::Color color);
    // (r, g, b): the kit never carries alpha.
    static std::vector<float> color_to_array(platform::Color color);

    static std::vector<float> vector4_to_array(platform::Vector4 vector4);
    // (a0, a1, a2, a3) for exactly four elements, otherwise (0, 0, 0, 0).
    static platform::Vector4 array_to_vector4(const std::vector<float>& array);
};

}  // namespace corvalen

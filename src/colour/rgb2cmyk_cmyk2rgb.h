// Conversion between RGB in the 255 form and CMYK, in the unit-float or 255 form.
// The wrong number of components gives (-1, -1, -1), three elements even where four would be expected.
#pragma once

#include <vector>

namespace corvalen {

class rgb2cmyk_cmyk2rgb {
public:
    // (c, m, y, k) in the 255 form: _float_to_255 of rgb255_to_cmykFloat.
    static std::vector<float> rgb255_to_cmyk255(const std::vector<float>& rgb255);
    // (c, m, y, k) from 0 to 1. Black is (0, 0, 0, 1) and white (0, 0, 0, 0).
    static std::vector<float> rgb255_to_cmykFloat(const std::vector<float>& rgb255);
    // cmykFloat_to_rgb255 of the components divided by 255.
    static std::vector<float> cmyk255_to_rgb255(const std::vector<float>& cmyk255);
    // (r, g, b) in the 255 form from four unit-float components.
    static std::vector<float> cmykFloat_to_rgb255(const std::vector<float>& cmykFloat);
};

}  // namespace corvalen

// Conversion between light (RGB) and the painters' red-yellow-blue model (RYB), both in the 255 form.
// Mixing in RYB is what makes yellow and blue give green; the kit's RYB operations all pass through here.
#pragma once

#include <vector>

namespace corvalen {

class rgb2ryb_ryb2rgb {
public:
    // (r, g, b) to (r, y, b): white and yellow are taken out, green is split between yellow and blue, and the
    // result is scaled back to the input's strongest channel. Not exactly 3 components gives (-1, -1, -1).
    static std::vector<float> rgb255_to_ryb255(const std::vector<float>& rgb255);

    // The inverse: (r, y, b) to (r, g, b). Not exactly 3 components gives (-1, -1, -1).
    static std::vector<float> ryb255_to_rgb255(const std::vector<float>& ryb255);
};

}  // namespace corvalen

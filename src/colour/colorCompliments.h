// Complementary colours in a chosen colour model, and the component-wise complement of an array.
// In RYB the complement of red is green, as painters expect; in RGB it is cyan.
#pragma once

#include <vector>

#include "colour/colorSpace.h"
#include "platform/math/Color.h"

namespace corvalen {

class colorCompliments {
public:
    // The colour of 255 minus each component of the model array (0 RGB, 1 RYB, anything else CMYK); in CMYK the
    // black component is complemented too. The result is opaque.
    static platform::Color complimentary(platform::Color origColor, colorSpace csToUse);
    static platform::Color complimentary_inRGB_colorSpace(platform::Color origColor);
    static platform::Color complimentary_inRYB_colorSpace(platform::Color origColor);
    static platform::Color complimentary_inCMYK_colorSpace(platform::Color origColor);

    // A new array of floatLimit - component for each component.
    static std::vector<float> complimentary(const std::vector<float>& color, int floatLimit);
};

}  // namespace corvalen

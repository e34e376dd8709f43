// How far apart two colours are, measured in a chosen colour model, and the distance of plain arrays.
// The largest RGB or RYB distance is 255 × √3 (about 441.67); the largest CMYK distance is 510.
#pragma once

#include <vector>

#include "colour/colorSpace.h"
#include "platform/math/Color.h"

namespace corvalen {

class colorDistances {
public:
    // The array distance of the two colours' model arrays (0 RGB, 1 RYB, anything else CMYK); alpha is ignored.
    static float distBetweenColors(platform::Color color1, platform::Color color2, colorSpace colorSpaceUsed);
    static float distBetweenColors_inRGB_colorSpace(platform::Color color1, platform::Color color2);
    static float distBetweenColors_inRYB_colorSpace(platform::Color color1, platform::Color color2);
    static float distBetweenColors_inCMYK_colorSpace(platform::Color color1, platform::Color color2);

    // The absolute difference for one component, the Euclidean distance for two to four; 0 for arrays of
    // different lengths or of any other length.
    static float distBetweenColors(const std::vector<float>& color1, const std::vector<float>& color2);
};

}  // namespace corvalen

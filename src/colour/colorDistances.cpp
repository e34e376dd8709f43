// Colour distances in the kit's colour models.
// Squares are summed in component order in single precision, as the platform vectors sum them.
#include "colour/colorDistances.h"

#include <cmath>

#include "colour/ModelArray.h"

namespace corvalen {

// Turns both colours into arrays of one model and measures the straight line between them; the
// per-model forms only fix the model. Both conversions must name the same model, because arrays of
// different lengths give 0, not an error.
float colorDistances::distBetweenColors(platform::Color color1, platform::Color color2, colorSpace colorSpaceUsed) {
    return distBetweenColors(ModelArray::FromColor(color1, colorSpaceUsed),
                             ModelArray::FromColor(color2, colorSpaceUsed));
}

float colorDistances::distBetweenColors_inRGB_colorSpace(platform::Color color1, platform::Color color2) {
    return distBetweenColors(color1, color2, colorSpace::RGB);
}

float colorDistances::distBetweenColors_inRYB_colorSpace(platform::Color color1, platform::Color color2) {
    return distBetweenColors(color1, color2, colorSpace::RYB);
}

float colorDistances::distBetweenColors_inCMYK_colorSpace(platform::Color color1, platform::Color color2) {
    return distBetweenColors(color1, color2, colorSpace::CMYK);
}

float colorDistances::distBetweenColors(const std::vector<float>& color1, const std::vector<float>& color2) {
    // A 0 can thus mean not comparable as well as equal. The length test also keeps color2[i] in
    // range below, where the loop counts on color1 alone.
    if (color1.size() != color2.size() || color1.empty() || color1.size() > 4) {
        return 0.0f;
    }
    if (color1.size() == 1) {
        return std::fabs(color1[0] - color2[0]);
    }
    // For {0, 0, 0} and {3, 4, 0} the sum is 9 + 16 + 0 = 25, so the result is 5.
    float sum = 0.0f;
    for (std::size_t i = 0; i < color1.size(); ++i) {
        const float difference = color1[i] - color2[i];
        sum += difference * difference;
    }
    return std::sqrt(sum);
}

}  // namespace corvalen

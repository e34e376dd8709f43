// Array and colour blends of the colour kit.
// The array blend writes into its own copy of start, which is then the new array the caller receives.
#include "colour/colorLerping.h"

#include "colour/ModelArray.h"

namespace corvalen {

namespace {

// Blends two colours by turning both into component arrays of one model, blending those component
// by component and converting the result back. The colour overloads differ only in the model they
// pass in, and all of them end in the array blend, which holds the arithmetic and the limits on
// the fraction. Both conversions into arrays and the one back must use the same model, or the
// components would be misread.
platform::Color BlendIn(platform::Color start, platform::Color end, float lerpValue, colorSpace model) {
    return ModelArray::ToColor(
        colorLerping::colorLerp(ModelArray::FromColor(start, model), ModelArray::FromColor(end, model), lerpValue),
        model);
}

}  // namespace

std::vector<float> colorLerping::colorLerp(std::vector<float> start, const std::vector<float>& end, float lerpValue) {
    // Must come before the loop, which indexes end by the size of start.
    if (start.size() != end.size()) {
        return start;
    }
    float t = lerpValue;
    if (t < 0.0f) {
        t = 0.0f;
    } else if (t > 1.0f) {
        t = 1.0f;
    }
    if (start.size() == 3 || start.size() == 4) {
        for (std::size_t i = 0; i < start.size(); ++i) {
            // From 10 to 20 at 0.25 this gives 12.5. Writing in place works because each component
            // depends only on its own old value.
            start[i] = start[i] + (end[i] - start[i]) * t;
        }
    }
    return start;
}

platform::Color colorLerping::colorLerp(platform::Color start, platform::Color end, float lerpValue,
                                        colorSpace csToUse) {
    switch (csToUse) {
        case colorSpace::RGB:
            return colorLerp_inRGB_colorSpace(start, end, lerpValue);
        case colorSpace::RYB:
            return colorLerp_inRYB_colorSpace(start, end, lerpValue);
        default:
            // Takes CMYK and also any value that names no known model.
            return colorLerp_inCMYK_colorSpace(start, end, lerpValue);
    }
}

platform::Color colorLerping::colorLerp_inRGB_colorSpace(platform::Color start, platform::Color end, float lerpValue) {
    return BlendIn(start, end, lerpValue, colorSpace::RGB);
}

platform::Color colorLerping::colorLerp_inRYB_colorSpace(platform::Color start, platform::Color end, float lerpValue) {
    return BlendIn(start, end, lerpValue, colorSpace::RYB);
}

platform::Color colorLerping::colorLerp_inCMYK_colorSpace(platform::Color start, platform::Color end, float lerpValue) {
    return BlendIn(start, end, lerpValue, colorSpace::CMYK);
}

}  // namespace corvalen

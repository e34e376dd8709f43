// Blends of component arrays and of colours measured in a chosen colour model.
// Blending in RYB travels the painters' way: halfway from yellow to blue is green, not grey.
#pragma once

#include <vector>

#include "colour/colorSpace.h"
#include "platform/math/Color.h"

namespace corvalen {

class colorLerping {
public:
    // start + (end - start) × lerpValue per component, lerpValue clamped to 0..1, for arrays of 3 or 4
    // components. Arrays of different lengths, or of any other length, give start back unchanged: start is
    // taken by value, so a caller who moves it in gets the very same buffer back.
    static std::vector<float> colorLerp(std::vector<float> start, const std::vector<float>& end, float lerpValue);

    // Both colours as model arrays (csToUse: 0 RGB, 1 RYB, anything else CMYK), blended as arrays and turned
    // back into an opaque colour.
    static platform::Color colorLerp(platform::Color start, platform::Color end, float lerpValue, colorSpace csToUse);
    static platform::Color colorLerp_inRGB_colorSpace(platform::Color start, platform::Color end, float lerpValue);
    static platform::Color colorLerp_inRYB_colorSpace(platform::Color start, platform::Color end, float lerpValue);
    static platform::Color colorLerp_inCMYK_colorSpace(platform::Color start, platform::Color end, float lerpValue);
};

}  // namespace corvalen

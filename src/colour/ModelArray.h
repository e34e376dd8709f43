// A colour's component array in one of the kit's colour models, and the way back to a colour.
// Distances, complements, mixes and model blends all work on these arrays, so the round trip lives in one place.
#pragma once

#include <vector>

#include "colour/colorSpace.h"
#include "platform/math/Color.h"

namespace corvalen {

class ModelArray {
public:
    // RGB: the 255 form of (r, g, b), alpha dropped; RYB: that through rgb255_to_ryb255; any other model:
    // rgb255_to_cmyk255 of it (four components).
    static std::vector<float> FromColor(platform::Color color, colorSpace model);

    // Back through ryb255_to_rgb255 (RYB) or cmyk255_to_rgb255 (CMYK), then to unit floats and an opaque colour.
    static platform::Color ToColor(const std::vector<float>& array, colorSpace model);
};

}  // namespace corvalen

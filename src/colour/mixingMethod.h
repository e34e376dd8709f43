// The four ways the colour kit mixes component arrays.
// A fixed int underlying type lets any integer through; values other than 0, 2 and 3 mix by colorAveraging.
#pragma once

namespace corvalen {

enum class mixingMethod : int {
    spaceAveraging = 0,
    colorAveraging = 1,
    colorComponentAveraging = 2,
    eachAsPercentOfMax = 3
};

}  // namespace corvalen

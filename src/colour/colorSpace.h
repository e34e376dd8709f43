// The colour models the colour kit measures, mixes and blends in.
// A fixed int underlying type lets any integer through: 0 is RGB, 1 is RYB and every other value is CMYK.
#pragma once

namespace corvalen {

enum class colorSpace : int { RGB = 0, RYB = 1, CMYK = 2 };

}  // namespace corvalen

// The smaller levels of a one-byte-a-texel texture, made on the processor: asking the driver for them cost a software
// renderer a quarter of the start (it compiles a shader of its own to draw each level). Each level halves the one
// above as a linear-filtered draw of it does, sampling at the smaller level's texel centres with 8-bit weights and
// rounding after each of the two blends, which is what Mesa's software renderer makes to within one step in a few
// texels; other drivers make their own levels anyway, and these are the same on every machine.
#pragma once

#include <vector>

namespace corvalen::platform {

class MipmapChain {
public:
    struct Level {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> texels;  // rows bottom first, as given
    };

    // Every level below the full-size one, down to 1 x 1.
    static std::vector<Level> Below(const unsigned char* texels, int width, int height);

    // One level from the one above it.
    static Level Halve(const unsigned char* texels, int width, int height);
};

}  // namespace corvalen::platform

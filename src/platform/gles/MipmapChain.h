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

    // Texels [x0, x1) x [y0, y1) of a level.
    struct Block {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };

    // Every level below the full-size one, down to 1 x 1.
    static std::vector<Level> Below(const unsigned char* texels, int width, int height);

    // One level from the one above it.
    static Level Halve(const unsigned char* texels, int width, int height);

    // After the block `changed` of the level above (texels, width x height) changed, makes again every texel of
    // level (its Halve) that reads any of it, and returns their block: the level is then what Halve makes of the
    // changed level. A texel blends two texels of the level above along each axis, so the block it redoes may
    // reach a texel beyond half the change's edge.
    static Block Redo(const unsigned char* texels, int width, int height, const Block& changed, Level& level);
};

}  // namespace corvalen::platform

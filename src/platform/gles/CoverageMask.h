// Which pixels of the frame are surely hidden, a bit a pixel: what an opaque rectangle will hide is marked, and a
// rectangle can be asked whether every pixel it might touch is marked, so a quad that would change no pixel can be
// left out before the rasterizer sets it up and tests its depth block by block.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Rect.h"

namespace corvalen::platform {

class CoverageMask {
public:
    // Nothing marked over width × height pixels. Keeps its storage, so a steady frame allocates nothing.
    void Reset(int width, int height);

    // Marks the pixels a quad over the rectangle surely covers: those whose centres lie inside it by more than the
    // rasterizer's snapping of its corners could move an edge.
    void Cover(const Rect& rect);
    // Whether every pixel of the frame a quad over the rectangle might cover (a centre within that margin of it) is
    // marked; true as well for a rectangle wholly off the frame, false for one with a coordinate not a number.
    bool Covers(const Rect& rect) const;

private:
    struct Span {
        int first = 0;
        int last = -1;  // inclusive; below first when empty
    };
    // Pixels whose centres lie between a and b grown by margin (negative: shrunk), clipped to 0..size-1; none
    // for not a number.
    static Span Centres(float a, float b, float margin, int size);

    int width_ = 0;
    int height_ = 0;
    int words_ = 0;  // 64-pixel words a row
    std::vector<std::uint64_t> bits_;
};

}  // namespace corvalen::platform

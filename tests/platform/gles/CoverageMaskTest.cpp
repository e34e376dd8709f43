// Which quads are surely hidden: a pixel is counted as covered only when its centre lies inside an opaque rectangle
// by a margin, and a quad is hidden only when every pixel whose centre it might reach is covered.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/gles/CoverageMask.h"

namespace corvalen::platform {
namespace {

TEST(CoverageMaskTest, AQuadIsHiddenOnlyWhenEveryPixelItMightTouchIsCovered) {
    struct Case {
        const char* what;
        std::vector<Rect> covers;
        Rect asked;
        bool hidden;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"nothing covered", {}, {10, 10, 20, 20}, false},
        {"inside one cover", {{0, 0, 100, 100}}, {10, 10, 20, 20}, true},
        {"the same rectangle on pixel edges", {{10, 10, 20, 20}}, {10, 10, 20, 20}, true},
        {"a pixel column sticks out", {{10, 10, 20, 20}}, {10, 10, 21, 20}, false},
        {"two covers meeting on a pixel edge", {{0, 0, 50, 100}, {50, 0, 50, 100}}, {10, 10, 80, 20}, true},
        {"two covers leaving a column between", {{0, 0, 50, 100}, {51, 0, 49, 100}}, {10, 10, 80, 20}, false},
        // A cover ending on a pixel's centre may or may not reach it, and a quad starting there may reach it.
        {"a cover ending on a pixel centre", {{0, 0, 30.5f, 100}}, {10, 10, 20.5f, 20}, false},
        {"a quad ending short of a centre", {{0, 0, 30, 100}}, {10, 10, 20.4f, 20}, true},
        {"across a 64-pixel word", {{60, 0, 80, 10}}, {62, 2, 70, 6}, true},
        {"across a word, one pixel open", {{60, 0, 66, 10}, {127, 0, 20, 10}}, {62, 2, 70, 6}, false},
        {"drawn from its far corner", {{100, 100, -90, -90}}, {20, 20, 10, 10}, true},
        {"wholly off the frame", {}, {300, 20, 10, 10}, true},
        {"partly off the frame, the rest covered", {{180, 0, 20, 100}}, {190, 10, 50, 10}, true},
        {"not a number", {{0, 0, 200, 100}}, {nan, 10, 10, 10}, false},
        {"a cover not a number covers nothing", {{nan, 0, 200, 100}}, {10, 10, 10, 10}, false},
    };
    CoverageMask mask;
    for (const Case& c : cases) {
        mask.Reset(200, 100);
        for (const Rect& cover : c.covers) {
            mask.Cover(cover);
        }
        EXPECT_EQ(mask.Covers(c.asked), c.hidden) << c.what;
    }
}

TEST(CoverageMaskTest, AResetForgetsWhatWasCoveredAndTakesTheNewSize) {
    CoverageMask mask;
    mask.Reset(100, 100);
    mask.Cover({0, 0, 100, 100});
    ASSERT_TRUE(mask.Covers({10, 10, 10, 10}));
    mask.Reset(300, 100);
    EXPECT_FALSE(mask.Covers({10, 10, 10, 10}));
    mask.Cover({0, 0, 300, 100});
    EXPECT_TRUE(mask.Covers({250, 10, 40, 10}));
}

}  // namespace
}  // namespace corvalen::platform

// How a window frame's real time is stepped: clamped to the engine's longest step, in equal slices short enough
// for the physics.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Time.h"
#include "platform/gles/FrameSlices.h"

namespace corvalen::platform {
namespace {

TEST(FrameSlicesTest, AFrameIsSteppedInTheFewestEqualSlicesOfAtMostAThirtiethOfASecond) {
    struct Case {
        float elapsed;
        int count;
        float total;  // what the slices add up to
    };
    const Case cases[] = {
        {1.0f / 60, 1, 1.0f / 60},
        {1.0f / 30, 1, 1.0f / 30},
        {0.05f, 2, 0.05f},
        {0.1f, 3, 0.1f},
        {Time::MaximumDeltaTime, 10, Time::MaximumDeltaTime},
        {5.0f, 10, Time::MaximumDeltaTime},  // a stall plays back no more than one engine step would
    };
    for (const Case& c : cases) {
        const FrameSlices slices = FrameSlices::For(c.elapsed);
        EXPECT_EQ(slices.count, c.count) << c.elapsed;
        EXPECT_LE(slices.step, FrameSlices::MaximumSlice * 1.0001f) << c.elapsed;
        EXPECT_NEAR(slices.step * static_cast<float>(slices.count), c.total, 1e-6f) << c.elapsed;
    }
}

TEST(FrameSlicesTest, NoTimeOrABadClockReadingStepsOneFrameOfNothing) {
    for (const float elapsed :
         {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        const FrameSlices slices = FrameSlices::For(elapsed);
        EXPECT_GE(slices.count, 1) << elapsed;
        EXPECT_TRUE(std::isfinite(slices.step)) << elapsed;
        EXPECT_LE(slices.step * static_cast<float>(slices.count), Time::MaximumDeltaTime * 1.0001f) << elapsed;
    }
    EXPECT_EQ(FrameSlices::For(-0.5f).step, 0.0f);
}

}  // namespace
}  // namespace corvalen::platform

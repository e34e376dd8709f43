// Frame time: clamping of long frames, the time scale, and the totals.
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Time.h"

namespace corvalen::platform {
namespace {

TEST(TimeTest, ALongFrameIsClampedOnlyInScaledTime) {
    Time time;
    time.BeginFrame(2.0f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 2.0f);
    EXPECT_DOUBLE_EQ(time.RealTimeSinceStart(), 2.0);
    EXPECT_EQ(time.FrameCount(), 1);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime, 0.02f);
}

TEST(TimeTest, TheTimeScaleAppliesToScaledTimeAndRefusesNonsense) {
    Time time;
    time.SetTimeScale(0.5f);
    time.BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
    time.SetTimeScale(-1.0f);
    time.SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.5f);
    time.BeginFrame(-4.0f);  // a clock that went backwards counts as no time
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_EQ(time.FrameCount(), 2);
}

TEST(TimeTest, TotalsAddSixtiethsWithoutDrift) {
    Time time;
    for (int i = 0; i < 3600; ++i) {
        time.BeginFrame(1.0f / 60);
    }
    EXPECT_DOUBLE_EQ(time.TimeSinceStart(), 3600.0 * static_cast<double>(1.0f / 60));
}

}  // namespace
}  // namespace corvalen::platform

// The headless backend runs the frame loop with a fixed step, by frames or by seconds of frame time.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/headless/HeadlessRunner.h"

namespace corvalen::platform {
namespace {

TEST(HeadlessRunnerTest, RunsFramesOrSecondsWithItsStep) {
    Engine engine;
    HeadlessRunner runner(engine);
    runner.RunFrames(30);
    EXPECT_EQ(engine.GetTime().FrameCount(), 30);
    EXPECT_FLOAT_EQ(engine.GetTime().DeltaTime(), 1.0f / 60);

    // 2 s at 1/60 s is 120 frames; a bad step falls back to the default one.
    EXPECT_EQ(runner.RunSeconds(2.0), 120);
    EXPECT_EQ(engine.GetTime().FrameCount(), 150);
    EXPECT_EQ(HeadlessRunner(engine, -1.0f).StepLength(), HeadlessRunner::DefaultStep);
    EXPECT_EQ(HeadlessRunner(engine, 1.0f / 64).RunSeconds(1.0), 64);
}

}  // namespace
}  // namespace corvalen::platform

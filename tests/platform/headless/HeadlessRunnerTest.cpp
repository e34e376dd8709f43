// The headless backend runs the frame loop with a fixed step, by frames or by seconds of frame time, and a stop
// check ends any of its runs between two frames.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessRunner.h"

namespace corvalen::platform {
namespace {

TEST(HeadlessRunnerTest, RunsFramesOrSecondsWithItsStep) {
    Engine engine;
    HeadlessRunner runner(engine);
    EXPECT_EQ(runner.RunFrames(30), 30);
    EXPECT_EQ(engine.GetTime().FrameCount(), 30);
    EXPECT_FLOAT_EQ(engine.GetTime().DeltaTime(), 1.0f / 60);

    // 2 s at 1/60 s is 120 frames; a bad step falls back to the default one.
    EXPECT_EQ(runner.RunSeconds(2.0), 120);
    EXPECT_EQ(engine.GetTime().FrameCount(), 150);
    EXPECT_EQ(HeadlessRunner(engine, -1.0f).StepLength(), HeadlessRunner::DefaultStep);
    EXPECT_EQ(HeadlessRunner(engine, 1.0f / 64).RunSeconds(1.0), 64);
    EXPECT_FALSE(runner.Stopped());
}

TEST(HeadlessRunnerTest, AStopCheckEndsEveryKindOfRunBeforeTheNextFrame) {
    enum class Run { Frames, Seconds, RealTime };
    struct Case {
        const char* name;
        Run run;
        long long stopAfter;  // the check says stop once this many frames have run
    };
    const Case cases[] = {
        {"a long frame run", Run::Frames, 5},
        {"a long run of seconds", Run::Seconds, 7},
        {"the real-time loop", Run::RealTime, 3},
        {"stopped before the first frame", Run::Seconds, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        int asked = 0;
        HeadlessRunner runner(engine, HeadlessRunner::DefaultStep, [&] {
            ++asked;
            return engine.GetTime().FrameCount() >= c.stopAfter;
        });
        long long ran = 0;
        switch (c.run) {
            case Run::Frames:
                ran = runner.RunFrames(1'000'000'000'000LL);
                break;
            case Run::Seconds:
                ran = runner.RunSeconds(10'000'000.0);
                break;
            case Run::RealTime:
                ran = runner.RunInRealTime();
                break;
        }
        EXPECT_EQ(ran, c.stopAfter);
        EXPECT_EQ(engine.GetTime().FrameCount(), c.stopAfter);
        EXPECT_EQ(asked, c.stopAfter + 1) << "asked once before each frame";
        EXPECT_TRUE(runner.Stopped());
        // Once stopped, the runner runs nothing more and needs no more asking.
        EXPECT_EQ(runner.RunFrames(10), 0);
        EXPECT_EQ(runner.RunSeconds(1.0), 0);
        EXPECT_EQ(asked, c.stopAfter + 1);
    }
}

}  // namespace
}  // namespace corvalen::platform

// Timed sequences: the frames their waits resume on, and how they end with their component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Sequence.h"
#include "support/EngineFixture.h"
#include "support/LifecycleRecorder.h"

namespace corvalen::testing {
namespace {

using platform::Component;
using platform::NextFrame;
using platform::Sequence;
using platform::WaitRealSeconds;
using platform::WaitSeconds;

// Starts coroutines on components and steps the clock by known amounts to see on which frame each
// wait lets go. A body runs inside StartSequence up to its first wait and is resumed from the
// engine's frames after that, so the bodies note frame numbers or counts that the tests compare
// after stepping. The later tests end sequences early, through their object, their component, a
// stop or an exception, and several use RunningCount to see that nothing stays behind.
class SequenceTest : public EngineFixture {
protected:
    std::vector<long long> fired;

    Component& Owner(const std::string& name = "owner") {
        return engine.CreateObject(name).AddComponent<LifecycleRecorder>(name, journal);
    }
    long long FrameNow() const { return engine.GetTime().FrameCount(); }

    // The decoration removal pattern: 0.15 s, then three times 0.1 s.
    Sequence Removal() {
        co_await WaitSeconds{0.15f};
        fired.push_back(FrameNow());
        for (int i = 0; i < 3; ++i) {
            co_await WaitSeconds{0.1f};
            fired.push_back(FrameNow());
        }
    }
};

TEST_F(SequenceTest, WaitsResumeOnTheFirstFrameTheirTimeHasPassedAtSixtyFramesPerSecond) {
    Component& owner = Owner();
    // Puts the start in frame 1, so the nine frames of the first wait end on frame 10.
    Step();  // frame 1
    owner.StartSequence(Removal());
    StepFrames(40);
    // 0.15 s is 9 frames, each 0.1 s is 6 more: frames 10, 16, 22 and 28 (0.25, 0.35 and 0.45 s after the start).
    EXPECT_EQ(fired, (std::vector<long long>{10, 16, 22, 28}));
}

TEST_F(SequenceTest, StartRunsTheBodyAtOnceUpToItsFirstWait) {
    Component& owner = Owner();
    std::vector<std::string> steps;
    // The captures live in the lambda object and not in the coroutine, so the lambda must outlive
    // the sequence; a temporary called on the spot would leave them dangling.
    auto body = [&]() -> Sequence {
        steps.push_back("start");
        co_await NextFrame{};
        steps.push_back("next");
        co_await WaitSeconds{0.0f};
        steps.push_back("after zero");
    };
    owner.StartSequence(body());
    EXPECT_EQ(steps, (std::vector<std::string>{"start"}));
    Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "next"}));
    Step();  // a wait of zero seconds still lasts until the next frame
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "next", "after zero"}));
    EXPECT_EQ(engine.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    Component& owner = Owner();
    engine.GetTime().SetTimeScale(0.5f);
    long long scaled = 0;
    long long real = 0;
    auto scaledWait = [&]() -> Sequence {
        co_await WaitSeconds{0.125f};
        scaled = FrameNow();
    };
    auto realWait = [&]() -> Sequence {
        co_await WaitRealSeconds{0.125f};
        real = FrameNow();
    };
    owner.StartSequence(scaledWait());
    owner.StartSequence(realWait());
    // Steps of 1/64 s are exact in binary: 0.125 s takes 8 frames in real time and 16 at half
    // speed.
    StepFrames(20, 1.0f / 64);
    EXPECT_EQ(real, 8);
    EXPECT_EQ(scaled, 16);
}

TEST_F(SequenceTest, SequenceEndsWhenItsObjectIsDeactivatedOrItsComponentDestroyed) {
    Component& a = Owner("a");
    Component& b = Owner("b");
    int aTicks = 0;
    int bTicks = 0;
    // Captures nothing; the counter comes in as a reference parameter, so only the counter has to
    // outlive the sequence.
    auto ticker = [](int& ticks) -> Sequence {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    };
    a.StartSequence(ticker(aTicks));
    b.StartSequence(ticker(bTicks));
    StepFrames(3);
    a.Object().SetActive(false);
    engine.Destroy(b);
    StepFrames(3);
    EXPECT_EQ(aTicks, 3);
    EXPECT_EQ(bTicks, 3);
    EXPECT_EQ(engine.Sequences().RunningCount(), 0u);

    // Reactivating does not bring a stopped sequence back; and none can start on an inactive object.
    a.Object().SetActive(true);
    StepFrames(2);
    EXPECT_EQ(aTicks, 3);
    a.Object().SetActive(false);
    // An id of 0 reports that the start was refused.
    EXPECT_EQ(a.StartSequence(ticker(aTicks)), 0u);
    EXPECT_FALSE(LogLines().empty());
}

TEST_F(SequenceTest, ASequenceMayDeactivateItsOwnObjectFromInside) {
    Component& owner = Owner();
    int after = 0;
    auto selfStop = [&]() -> Sequence {
        co_await NextFrame{};
        // A coroutine may only be destroyed while it is suspended, so the sequence cannot be freed
        // before it reaches its next wait. That wait is never resumed, which leaves the counter at
        // 0.
        owner.Object().SetActive(false);
        co_await NextFrame{};
        ++after;
    };
    owner.StartSequence(selfStop());
    StepFrames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, DelayedCallsAndStopping) {
    Component& owner = Owner();
    std::vector<long long> calls;
    owner.Invoke(2.0f, [&] { calls.push_back(FrameNow()); });
    // Records -1, which is no frame number, so a cancelled call that still ran would show in the
    // list.
    const auto cancelled = owner.Invoke(1.0f, [&] { calls.push_back(-1); });
    owner.StopSequence(cancelled);
    StepSeconds(3.0);
    EXPECT_EQ(calls, (std::vector<long long>{120}));
}

TEST_F(SequenceTest, AnExceptionEndsOnlyThatSequenceWithALogLine) {
    Component& owner = Owner();
    auto failing = []() -> Sequence {
        // After this wait the throw happens while Step resumes the body, so it is the frame loop
        // that must not let it out.
        co_await NextFrame{};
        throw std::runtime_error("broken step");
    };
    owner.StartSequence(failing());
    Step();
    ASSERT_FALSE(LogLines().empty());
    EXPECT_EQ(LogLines().back(), "A timed sequence failed: broken step");
    EXPECT_EQ(engine.Sequences().RunningCount(), 0u);
}

}  // namespace
}  // namespace corvalen::testing

// Vehicle-model animation runs: state "1" first, then two to four random states at random whole-second
// intervals (replayed from the same seeded source), one "(" line each; started by C or by the controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "creative/StagingFixture.h"
#include "creative/VehBulletAnimationPlay.h"
#include "platform/scene/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/Random.h"

namespace corvalen::testing {
namespace {

using platform::Animator;
using platform::Key;

struct AnimationRun {
    std::vector<std::string> states;  // "1" and then the random states
    std::vector<float> waits;  // before each random state: the first is the 1 s wait plus the next
};

// The draws in their order: the first wait, then per repetition the count, and while it goes on the wait and
// the state.
AnimationRun Replay(unsigned seed) {
    platform::Random random(seed);
    AnimationRun run{{"1"}, {}};
    const float first = static_cast<float>(random.Range(1, 2));
    int i = 0;
    while (i < random.Range(2, 5)) {
        const float wait = static_cast<float>(random.Range(1, 3));
        run.waits.push_back(i == 0 ? first + wait : wait);
        run.states.push_back(std::to_string(random.Range(0, 5)));
        i += 1;
    }
    return run;
}

struct Switch {
    std::string state;
    double time;
};

class VehBulletAnimationPlayTest : public StagingFixture {
protected:
    VehBulletAnimationPlay& Model(int m) { return *kreo().AllVehBulletAnimationPlay[static_cast<std::size_t>(m)]; }
    Animator& AnimatorOf(int m) { return *Model(m).SelfAnimator; }

    // Every switch of the animator for seconds, with the frame time it happened in.
    std::vector<Switch> Watch(Animator& animator, double seconds) {
        std::vector<Switch> seen;
        int count = animator.SwitchCount();
        const double end = engine.GetTime().TimeSinceStart() + seconds;
        while (engine.GetTime().TimeSinceStart() < end) {
            Step();
            if (animator.SwitchCount() != count) {
                EXPECT_EQ(animator.SwitchCount(), count + 1) << "two switches in one frame";
                count = animator.SwitchCount();
                seen.push_back({animator.CurrentState(), engine.GetTime().TimeSinceStart()});
            }
        }
        return seen;
    }
};

TEST_F(VehBulletAnimationPlayTest, ARunPlaysOneThenItsDrawnStatesAtTheirDrawnTimes) {
    Start();
    std::vector<std::size_t> lengths;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const AnimationRun expected = Replay(seed);
        engine.GetRandom().Seed(seed);
        platform::Log::ClearCapture();
        Animator& animator = AnimatorOf(0);
        const int before = animator.SwitchCount();

        Model(0).PlayRanodmAnim();
        EXPECT_EQ(animator.SwitchCount(), before + 1);
        EXPECT_EQ(animator.CurrentState(), "1");
        const double start = engine.GetTime().TimeSinceStart();
        const std::vector<Switch> seen = Watch(animator, 10.0);

        std::vector<std::string> states{"1"};
        double last = start;
        for (std::size_t k = 0; k < seen.size(); ++k) {
            states.push_back(seen[k].state);
            if (k < expected.waits.size()) {
                const double interval = seen[k].time - last;
                EXPECT_GE(interval, static_cast<double>(expected.waits[k]) - 1e-9) << "state " << k;
                // Each of the waits may run into the frame after it ends.
                EXPECT_LE(interval, static_cast<double>(expected.waits[k]) + 2.0 * Frame) << "state " << k;
            }
            last = seen[k].time;
        }
        EXPECT_EQ(states, expected.states);
        EXPECT_EQ(CountLines("("), static_cast<int>(seen.size()));
        EXPECT_GE(seen.size(), 2u);
        EXPECT_LE(seen.size(), 4u);
        lengths.push_back(seen.size());
    }
    // The seeds cover the shortest and the longest run.
    EXPECT_NE(std::find(lengths.begin(), lengths.end(), 2u), lengths.end());
    EXPECT_NE(std::find(lengths.begin(), lengths.end(), 4u), lengths.end());
}

TEST_F(VehBulletAnimationPlayTest, ARunDrawingTwoAtItsThirdTestEndsWithoutAnotherWait) {
    Start();
    unsigned seed = 1;
    while (Replay(seed).states.size() != 3) {
        ++seed;
    }
    engine.GetRandom().Seed(seed);
    Model(0).PlayRanodmAnim();
    Animator& animator = AnimatorOf(0);
    while (animator.SwitchCount() < 3) {
        Step();
    }
    // The frame of the second random state also drew the count that ended the run.
    EXPECT_EQ(engine.Sequences().RunningCount(), 0u);
    EXPECT_EQ(CountLines("("), 2);
}

TEST_F(VehBulletAnimationPlayTest, KeyCStartsEveryActiveModelAndThePanelOnlyModelsWhoseOwnFlagIsSet) {
    Start();
    Press(Key::C);
    EXPECT_EQ(AnimatorOf(0).SwitchCount(), 1);
    EXPECT_EQ(AnimatorOf(1).SwitchCount(), 1);
    EXPECT_EQ(AnimatorOf(0).CurrentState(), "1");
    EXPECT_EQ(AnimatorOf(2).SwitchCount(), 0);  // it rides train 2, which is not out yet
    StepSeconds(10.0);

    platform::Log::ClearCapture();
    const int first = AnimatorOf(0).SwitchCount();
    const int second = AnimatorOf(1).SwitchCount();
    Model(1).Object().SetActive(false);
    kreo().PlayVehBulletAnimation();
    EXPECT_EQ(AnimatorOf(0).SwitchCount(), first + 1);
    EXPECT_EQ(AnimatorOf(1).SwitchCount(), second);
    // Model 2's own flag is set, so it is asked to play; under its inactive train the run cannot start.
    EXPECT_EQ(CountLinesStartingWith("A timed sequence cannot start on \"Bullet2\""), 1);
    EXPECT_EQ(AnimatorOf(2).SwitchCount(), 0);
}

}  // namespace
}  // namespace corvalen::testing

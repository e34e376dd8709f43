// The showcase run: the order of its steps, the time each one comes at (replayed from the same seeded
// random source), where the counters stand at the end, and two runs sharing one controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "creative/StagingFixture.h"
#include "platform/core/Random.h"

namespace corvalen::testing {
namespace {

using platform::Key;

// Frames of 1/64 s add up exactly in the engine's double clock.
constexpr float Tick = 1.0f / 64.0f;
constexpr unsigned ShowcaseSeed = 2024;

struct Planned {
    char kind;  // 'S' station step, 'W' wagon step, 'C' closing station step
    std::vector<float> waits;  // the waits before it, in order
    float randomPart;  // what the random source added to them
};

// The run as described: per phase its station steps after 0.5 + r, 17 wagon steps after 0.64 + r, and on
// the first three phases a closing step after 0.2 followed by a pause of 3.0 (which the next step waits out
// first). r is drawn from random in the order the waits begin.
std::vector<Planned> Plan(platform::Random& random) {
    const int stations[] = {9, 6, 8, 7};
    std::vector<Planned> plan;
    std::vector<float> carried;
    auto add = [&](char kind, float base, bool randomised) {
        const float r = randomised ? random.Range(-0.23f, 0.23f) : 0.0f;
        std::vector<float> waits = carried;
        waits.push_back(base + r);
        carried.clear();
        plan.push_back({kind, waits, r});
    };
    for (int phase = 0; phase < 4; ++phase) {
        for (int i = 0; i < stations[phase]; ++i) {
            add('S', 0.5f, true);
        }
        for (int i = 0; i < 17; ++i) {
            add('W', 0.64f, true);
        }
        if (phase < 3) {
            add('C', 0.2f, false);
            carried.push_back(3.0f);
        }
    }
    return plan;
}

struct Seen {
    char kind;
    double time;
    int pathId;
    int topDown;
};

class StartKreoTest : public StagingFixture {
protected:
    // Steps frames until limit seconds have passed, noting every frame in which steps were taken.
    std::vector<Seen> Record(double limit) {
        std::vector<Seen> seen;
        int stations = kreo().StationLvl;
        int wagons = kreo().VagonLvl;
        const double end = engine.GetTime().TimeSinceStart() + limit;
        while (engine.GetTime().TimeSinceStart() < end) {
            Step(Tick);
            const double now = engine.GetTime().TimeSinceStart();
            for (; stations < kreo().StationLvl; ++stations) {
                seen.push_back({'S', now, kreo().CurrentPathId, kreo().IdCameraTopDown});
            }
            for (; wagons < kreo().VagonLvl; ++wagons) {
                seen.push_back({'W', now, kreo().CurrentPathId, kreo().IdCameraTopDown});
            }
        }
        return seen;
    }

    void PressK() {
        input().QueueKeyDown(Key::K);
        input().QueueKeyUp(Key::K);
        Step(Tick);
    }
};

TEST_F(StartKreoTest, AFullRunBuildsEveryPathOnScheduleAndEndsOnPathFive) {
    Start();
    engine.GetRandom().Seed(ShowcaseSeed);
    platform::Random replay(ShowcaseSeed);
    const std::vector<Planned> plan = Plan(replay);
    ASSERT_EQ(plan.size(), 101u);

    PressK();
    const double start = engine.GetTime().TimeSinceStart();
    EXPECT_EQ(kreo().StationLvl, 0);  // the run begins with a wait
    const std::vector<Seen> seen = Record(95.0);
    ASSERT_EQ(seen.size(), plan.size());

    // The engine's wait rule: a wait begun at t ends in the first later frame whose time reaches t + wait.
    double t = start;
    double randomParts = 0.0;
    double now = start;
    for (std::size_t k = 0; k < plan.size(); ++k) {
        for (float wait : plan[k].waits) {
            const double wake = t + static_cast<double>(wait);
            do {
                now += static_cast<double>(Tick);
            } while (now < wake);
            t = now;
        }
        randomParts += static_cast<double>(plan[k].randomPart);
        const char kind = plan[k].kind == 'C' ? 'S' : plan[k].kind;
        EXPECT_EQ(seen[k].kind, kind) << "step " << k;
        EXPECT_DOUBLE_EQ(seen[k].time, t) << "step " << k;
        if (plan[k].kind == 'C') {
            EXPECT_EQ(seen[k].topDown, seen[k].pathId) << "closing step " << k;
        }
    }
    EXPECT_GE(seen.front().time - start, 0.27);
    EXPECT_LE(seen.front().time - start, 0.73 + static_cast<double>(Tick));
    // Taken without its random parts the run lasts 68.12 s, give or take the rounding of its 101 waits to
    // whole frames.
    const double length = seen.back().time - start - randomParts;
    EXPECT_GE(length, 68.12 - 1e-4);
    EXPECT_LE(length, 68.12 + 101 * static_cast<double>(Tick));

    // The last wagon step and the two increments come in one frame.
    EXPECT_EQ(seen.back().pathId, 4);
    EXPECT_EQ(seen.back().topDown, 4);
    EXPECT_EQ(kreo().CurrentPathId, 4);
    EXPECT_EQ(kreo().IdCameraTopDown, 4);
    EXPECT_EQ(kreo().StationLvl, 33);
    EXPECT_EQ(kreo().VagonLvl, 68);
    EXPECT_EQ(BoughtStations().size(), 33u);
    EXPECT_FALSE(StationAt(0, 0).IsBuyed);
    EXPECT_EQ(BoughtWagons().size(), 68u);
    for (int k = 1; k < TestStagingScene::Paths; ++k) {
        EXPECT_TRUE(PathObject(k).ActiveSelf());
        EXPECT_TRUE(TrainObject(k).ActiveSelf());
    }
}

TEST_F(StartKreoTest, TwoPressesOfKRunTwoInterleavedShowcases) {
    Start();
    // A seed whose two first waits lie close enough together that each run's first step comes before the
    // other run could take its second one (K is pressed again 5 frames after the first press).
    constexpr double Gap = 5 * static_cast<double>(Tick);
    unsigned seed = 1;
    float first = 0;
    float second = 0;
    for (;; ++seed) {
        platform::Random replay(seed);
        first = 0.5f + replay.Range(-0.23f, 0.23f);
        second = 0.5f + replay.Range(-0.23f, 0.23f);
        const double a = static_cast<double>(first);
        const double b = Gap + static_cast<double>(second);
        if (std::max(a, b) + 2 * static_cast<double>(Tick) < std::min(a, b) + 0.27) {
            break;
        }
    }
    engine.GetRandom().Seed(seed);

    PressK();
    const double startA = engine.GetTime().TimeSinceStart();
    StepFrames(4, Tick);
    PressK();
    const double startB = engine.GetTime().TimeSinceStart();
    ASSERT_DOUBLE_EQ(startB - startA, Gap);
    const double a = startA + static_cast<double>(first);
    const double b = startB + static_cast<double>(second);

    // Both first steps buy from the same counters: stations 1 and 2 of path 1.
    const std::vector<Seen> opening = Record(std::max(a, b) - startB + static_cast<double>(Tick));
    ASSERT_EQ(opening.size(), 2u);
    EXPECT_EQ(opening[0].kind, 'S');
    EXPECT_EQ(opening[1].kind, 'S');
    EXPECT_NEAR(opening[0].time, std::min(a, b), static_cast<double>(Tick));
    EXPECT_NEAR(opening[1].time, std::max(a, b), static_cast<double>(Tick));
    EXPECT_EQ(BoughtStations(), (std::vector<Place>{{0, 1}, {0, 2}}));

    Record(95.0);
    EXPECT_EQ(kreo().StationLvl, 66);
    EXPECT_EQ(kreo().VagonLvl, 136);
    EXPECT_EQ(kreo().IdCameraTopDown, 8);
}

}  // namespace
}  // namespace corvalen::testing

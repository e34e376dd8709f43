// The periodic save point as the engine promises it: one commit, at the end of the frame that completes half a
// minute of real frame time since the store's last save point of any kind, never without a periodic save given.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryPreferencesBackend.h"
#include "platform/store/Preferences.h"
#include "support/EngineFixture.h"
#include "support/LifecycleRecorder.h"

namespace corvalen::testing {
namespace {

using platform::MemoryPreferencesBackend;
using platform::Preferences;

// A component that saves when the application pauses, as the game's savers do.
class PauseSaver : public platform::Component {
protected:
    void OnPause(bool paused) override {
        if (paused) {
            GetEngine().Prefs().SetInt("paused", 1);
            GetEngine().Prefs().Flush();
        }
    }
};

// An engine with a store in memory and, once given, a periodic save made of two savers' writes, each with its
// flush; it notes when (in whole seconds of real frame time) each periodic save ran, and whether in a save point.
class PeriodicRun {
public:
    static constexpr float Frame = 1.0f / 60.0f;

    PeriodicRun() {
        platform::Log::SetEcho(false);
        InstallStore();
    }

    void InstallStore() {
        // The store replaced goes with its backend: its commits are counted now.
        earlierCommits += backend != nullptr ? backend->CommitCalls() : 0;
        auto owned = std::make_unique<MemoryPreferencesBackend>();
        backend = owned.get();
        engine.SetPreferences(std::make_unique<Preferences>(std::move(owned)));
    }

    void GiveThePeriodicSave() {
        engine.SetPeriodicSave([this] {
            Preferences& prefs = engine.Prefs();
            savedInBatch.push_back(prefs.InBatch());
            savedAt.push_back(std::lround(engine.GetTime().RealTimeSinceStart()));
            prefs.SetInt("first", static_cast<int>(savedAt.size()));
            prefs.Flush();
            prefs.SetInt("second", static_cast<int>(savedAt.size()));
            prefs.Flush();
        });
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(Frame);
        }
    }

    // Every commit asked of every store the run had.
    int Commits() const { return earlierCommits + backend->CommitCalls(); }
    MemoryPreferencesBackend& Backend() const { return *backend; }

    platform::Engine engine;
    MemoryPreferencesBackend* backend = nullptr;  // owned by the engine's store
    int earlierCommits = 0;
    std::vector<long> savedAt;
    std::vector<bool> savedInBatch;
};

TEST(EngineSavePointTest, AFrameEndingHalfAMinuteAfterTheLastSavePointSavesOnceInOneCommit) {
    PeriodicRun run;
    run.GiveThePeriodicSave();
    // 1799 frames of 1/60 s are just short of 30 s; the 1800th completes them.
    run.Frames(1799);
    EXPECT_TRUE(run.savedAt.empty());
    EXPECT_EQ(run.Commits(), 0);
    run.Frames(1);
    ASSERT_EQ(run.savedAt, (std::vector<long>{30}));
    EXPECT_EQ(run.savedInBatch, (std::vector<bool>{true}));
    // Both savers' writes in one commit.
    EXPECT_EQ(run.Commits(), 1);
    EXPECT_EQ(run.Backend().LastChanged().size(), 2u);
    EXPECT_FALSE(run.engine.Prefs().InBatch());
}

TEST(EngineSavePointTest, WhatHappensAtTwentySecondsDecidesWhenTheNextPeriodicSavesCome) {
    struct Case {
        const char* what;
        std::function<void(PeriodicRun&)> atTwentySeconds;
        std::vector<long> savedAt;  // in the 100 s played
        int commits;
    };
    const std::vector<Case> cases = {
        {"nothing", [](PeriodicRun&) {}, {30, 60, 90}, 3},
        {"a pause that saves", [](PeriodicRun& run) { run.engine.NotifyPause(true); }, {50, 80}, 3},
        {"a flush outside any save point",
         [](PeriodicRun& run) {
             run.engine.Prefs().SetInt("bought", 1);
             run.engine.Prefs().Flush();
         },
         {50, 80},
         3},
        // Asked to make durable what it already holds: a save point all the same, with nothing to commit.
        {"a flush with nothing to write", [](PeriodicRun& run) { run.engine.Prefs().Flush(); }, {50, 80}, 2},
        // Nobody asked for anything to be made durable: no save point.
        {"a focus loss nobody saves on", [](PeriodicRun& run) { run.engine.NotifyFocus(false); }, {30, 60, 90}, 3},
        {"a new store", [](PeriodicRun& run) { run.InstallStore(); }, {50, 80}, 2},
        {"time stopped (a time scale of 0)",
         [](PeriodicRun& run) { run.engine.GetTime().SetTimeScale(0.0f); },
         {30, 60, 90},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PeriodicRun run;
        run.engine.CreateObject("Saver").AddComponent<PauseSaver>();
        run.GiveThePeriodicSave();
        run.Frames(20 * 60);
        c.atTwentySeconds(run);
        run.Frames(80 * 60);
        EXPECT_EQ(run.savedAt, c.savedAt);
        EXPECT_EQ(run.savedInBatch, std::vector<bool>(c.savedAt.size(), true));
        EXPECT_EQ(run.Commits(), c.commits);
    }
}

TEST(EngineSavePointTest, AStoreThatCannotCommitIsAskedAgainHalfAMinuteLaterNotAtEveryFrame) {
    PeriodicRun run;
    run.Backend().FailCommits("disk I/O error");
    run.GiveThePeriodicSave();
    run.Frames(100 * 60);
    EXPECT_EQ(run.savedAt, (std::vector<long>{30, 60, 90}));
    EXPECT_EQ(run.Commits(), 3);
}

TEST(EngineSavePointTest, WithoutAPeriodicSaveNothingIsSavedAndAnEmptyOneEndsThem) {
    PeriodicRun run;
    run.engine.Prefs().SetInt("bought", 1);
    run.Frames(100 * 60);
    EXPECT_EQ(run.Commits(), 0);

    run.GiveThePeriodicSave();
    run.Frames(40 * 60);
    EXPECT_EQ(run.savedAt, (std::vector<long>{130}));
    run.engine.SetPeriodicSave(nullptr);
    run.Frames(100 * 60);
    EXPECT_EQ(run.savedAt.size(), 1u);
}

class EngineSavePointOrderTest : public EngineFixture {};

TEST_F(EngineSavePointOrderTest, ThePeriodicSaveComesAfterTheFramesUpdatesAndDestructions) {
    platform::SceneObject& player = engine.CreateObject("Player");
    LifecycleRecorder& playing = player.AddComponent<LifecycleRecorder>("playing", journal);
    platform::SceneObject& leaving = engine.CreateObject("Leaving");
    leaving.AddComponent<LifecycleRecorder>("leaving", journal);
    engine.SetPeriodicSave([this] { journal.push_back("periodic save"); });
    StepFrames(1799);
    journal.clear();
    playing.onFrame = [this, &leaving] { engine.Destroy(leaving); };
    Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"playing:frame", "leaving:disabled", "leaving:destroyed", "periodic save"}));
}

}  // namespace
}  // namespace corvalen::testing

// What the running game's save points do to the real game: the half-minute save stores what a pause at that moment
// would and changes nothing the player sees; an import is a save point of its own, which nothing of the old game
// writes over, not even a quit or a pause in the same frame.
#include "app/saves/RunningGameSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/script/GameStateDump.h"
#include "platform/locale/Culture.h"
#include "platform/locale/DateTime.h"
#include "platform/services/RecordingLocalNotifications.h"
#include "platform/store/MemoryPreferencesBackend.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "support/GameSession.h"
#include "support/StoredEntries.h"
#include "support/TempFolder.h"

namespace corvalen::app {
namespace {

namespace fs = std::filesystem;
using Entry = platform::PreferencesBackend::Entry;
using Stored = std::map<std::string, platform::PreferencesBackend::Value, std::less<>>;

platform::DateTime Morning() { return *platform::DateTime::FromFields(2026, 3, 14, 9, 0, 0); }

// Every entry as "key=value", in key order, so two stores compare whole and a difference names its key.
std::vector<std::string> Texts(const std::vector<Entry>& entries) {
    return testing::EntryTexts(entries, "=", testing::ValueForm::Literal);
}

struct Played {
    Stored stored;  // the store once the save point has committed
    std::string dump;  // the game as the player sees it after the frame the save point came in
    std::size_t schedules;  // reminders scheduled
};

// The same game twice: once saved by the periodic save point, once by a pause after the frame that one came in;
// frames is how many frames after the purchases that was.
Played Play(bool periodic, int& frames) {
    auto owned = std::make_unique<platform::MemoryPreferencesBackend>();
    platform::MemoryPreferencesBackend& backend = *owned;
    testing::GameSession session(std::move(owned), platform::Culture::Invariant(), Morning());
    auto& reminders = session.Engine().AddService<platform::RecordingLocalNotifications>(
        std::make_shared<platform::RecordingLocalNotifications>(session.Engine().GetClock()));
    if (periodic) {
        RunningGameSave::KeepSaving(session.Engine());
    }
    session.BuyAStationAndAWagon();
    Played played;
    if (periodic) {
        frames = 0;
        while (backend.CommitCalls() == 0 && frames < 3600) {
            session.Frames(1);
            ++frames;
        }
        played.dump = GameStateDump::Json(session.Engine());
    } else {
        session.Frames(frames);
        played.dump = GameStateDump::Json(session.Engine());
        EXPECT_EQ(backend.CommitCalls(), 0);
        session.Engine().NotifyPause(true);
    }
    EXPECT_EQ(backend.CommitCalls(), 1);
    played.stored = backend.Stored();
    played.schedules = 0;
    for (const auto& call : reminders.Calls()) {
        played.schedules += call.kind == platform::RecordingLocalNotifications::Call::Kind::Schedule ? 1 : 0;
    }
    return played;
}

TEST(RunningGameSaveTest, TheHalfMinuteSaveStoresWhatAPauseThenWouldAndChangesNothingThePlayerSees) {
    int frames = 0;
    const Played periodic = Play(true, frames);
    // Half a minute after the game started (its first frames and the purchases count), in one commit.
    EXPECT_GE(frames, 30 * 60 - 10);
    EXPECT_LE(frames, 30 * 60);
    const Played paused = Play(false, frames);
    for (const char* key : {"curLvlPlayer", "curLvlStation_1", "curLvlVagon_1", "curMoney", "curMoneyEarn",
                            "IsBuyedStation_21", "IsBuyedVagon_11", "TimeWhenGameClose", "MaximumTimeOffline"}) {
        EXPECT_TRUE(periodic.stored.count(key) == 1) << key;
    }
    EXPECT_EQ(periodic.stored, paused.stored);
    // A pause leaves nothing shown changed either, since the game is gone from view; the periodic save is no
    // leaving: no reminder, no offline window, the same game on the screen.
    EXPECT_EQ(periodic.schedules, 0u);
    EXPECT_EQ(periodic.dump, paused.dump);
}

class RunningGameImportTest : public ::testing::Test {
protected:
    testing::TempFolder temp{"corvalen-running-save"};

    void SetUp() override { ASSERT_FALSE(temp.Path().empty()); }

    // Another game, further on in speed, as an export holds it.
    std::vector<Entry> AnotherGame() {
        auto backend = std::make_unique<platform::MemoryPreferencesBackend>();
        testing::GameSession session(std::move(backend), platform::Culture::Invariant(), Morning());
        for (int i = 0; i < 3; ++i) {
            session.Game().curMoney = 1000.0;
            EXPECT_TRUE(session.Press("SpeedBuy"));
        }
        session.Frames(600);
        std::vector<Entry> entries;
        std::string refusal;
        EXPECT_TRUE(RunningGameSave::SaveNow(session.Engine(), entries, refusal)) << refusal;
        return entries;
    }
};

TEST_F(RunningGameImportTest, AnImportFollowedInTheSameFrameByAQuitOrAPauseLeavesExactlyTheImportedGame) {
    const std::vector<Entry> imported = AnotherGame();
    ASSERT_FALSE(imported.empty());
    struct Case {
        const char* what;
        void (*then)(platform::Engine&);
    };
    const Case cases[] = {
        {"a quit", [](platform::Engine& engine) { engine.NotifyQuit(); }},
        {"a pause", [](platform::Engine& engine) { engine.NotifyPause(true); }},
        {"a focus loss, then a pause",
         [](platform::Engine& engine) {
             engine.NotifyFocus(false);
             engine.NotifyPause(true);
         }},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = temp.Path() / std::to_string(++run);
        fs::create_directories(folder);
        const std::string path = (folder / "prefs.sqlite").string();
        {
            auto owned = std::make_unique<platform::SqlitePreferencesBackend>(path, 0);
            platform::SqlitePreferencesBackend& store = *owned;
            testing::GameSession session(std::move(owned), platform::Culture::Invariant(),
                                         *platform::DateTime::FromFields(2026, 3, 15, 18, 30, 0));
            RunningGameSave::KeepSaving(session.Engine());
            // This game: a level bought and a purchase of a station, both saved by a pause, then more played.
            session.BuyAStationAndAWagon();
            session.Engine().NotifyPause(true);
            session.Engine().NotifyPause(false);
            session.Frames(29 * 60);

            const RunningGameSave::Replaced replaced =
                RunningGameSave::Replace(session.Engine(), store, imported, "a file");
            ASSERT_TRUE(replaced.ok) << replaced.line;
            c.then(session.Engine());
            session.Engine().Prefs().Flush();
        }
        // The game ends here, as a quit or a kill would end it: the store holds the imported game, key for key.
        platform::SqlitePreferencesBackend reopened(path, 0);
        const auto loaded = reopened.Load();
        ASSERT_TRUE(loaded.ok) << loaded.reason;
        EXPECT_EQ(Texts(loaded.entries), Texts(imported));
    }
}

TEST_F(RunningGameImportTest, TheWorldOpenedAfterAnImportPlaysItAndItsSavePointsKeepIt) {
    const std::vector<Entry> imported = AnotherGame();
    const std::string path = (temp.Path() / "prefs.sqlite").string();
    {
        auto owned = std::make_unique<platform::SqlitePreferencesBackend>(path, 0);
        platform::SqlitePreferencesBackend& store = *owned;
        testing::GameSession session(std::move(owned), platform::Culture::Invariant(), Morning());
        RunningGameSave::KeepSaving(session.Engine());
        session.BuyAStationAndAWagon();
        ASSERT_TRUE(RunningGameSave::Replace(session.Engine(), store, imported, "a file").ok);
        // The start-up scene opens the imported world, which then plays past a half-minute save; the game is then
        // killed (the session ends without a quit).
        session.Frames(31 * 60);
        ASSERT_NE(GameController::Instance, nullptr);
        EXPECT_EQ(session.Game().curLvlSpeed, 4);
        EXPECT_EQ(session.Game().curLvlStation, 1);
    }
    platform::SqlitePreferencesBackend reopened(path, 0);
    const auto loaded = reopened.Load();
    ASSERT_TRUE(loaded.ok) << loaded.reason;
    const std::vector<std::string> stored = Texts(loaded.entries);
    for (const char* kept : {"curLvlSpeed_1=4", "curLvlStation_1=1", "IsBuyedStation_21=0"}) {
        EXPECT_NE(std::find(stored.begin(), stored.end(), kept), stored.end()) << kept;
    }
}

}  // namespace
}  // namespace corvalen::app

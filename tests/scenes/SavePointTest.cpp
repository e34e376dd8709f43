// Save points of the real game: every saver's keys reach the disk in one transaction, a kill at any write of a
// save leaves the store at the save before or the save itself, and the recorded culture always describes the
// stored texts, whatever culture each session runs in and however it ends.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/SaveKeys.h"
#include "economy/SavedText.h"
#include "platform/locale/Culture.h"
#include "platform/locale/DateTime.h"
#include "platform/store/MemoryPreferencesBackend.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "progress/WorldController.h"
#include "support/ForkedChild.h"
#include "support/GameSession.h"
#include "support/StopAtWriteVfs.h"
#include "support/TempFolder.h"

namespace corvalen::testing {
namespace {

using platform::PreferencesBackend;
using Stored = std::map<std::string, PreferencesBackend::Value>;

platform::DateTime Noon() { return *platform::DateTime::FromFields(2026, 3, 14, 12, 0, 0); }

std::vector<std::string> Keys(const std::vector<PreferencesBackend::Entry>& entries) {
    std::vector<std::string> keys;
    for (const auto& entry : entries) {
        keys.push_back(entry.key);
    }
    return keys;
}

bool Holds(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// What a save point after a station and a wagon purchase must carry, all of it.
void ExpectEverySaver(const std::vector<std::string>& keys) {
    for (const char* key : {"curLvlPlayer", "curLvlStation_1", "curLvlVagon_1", "curMoney", "IsBuyedStation_21",
                            "IsBuyedVagon_11", "TimeWhenGameClose"}) {
        EXPECT_TRUE(Holds(keys, key)) << key;
    }
}

TEST(SavePointTest, APauseAndAWorldSwitchEachCommitEverySaverOnce) {
    auto owned = std::make_unique<platform::MemoryPreferencesBackend>();
    platform::MemoryPreferencesBackend& backend = *owned;
    GameSession session(std::move(owned), platform::Culture::Invariant(), Noon());
    session.BuyAStationAndAWagon();

    int commits = backend.CommitCalls();
    session.Engine().NotifyPause(true);
    EXPECT_EQ(backend.CommitCalls(), commits + 1);
    ExpectEverySaver(Keys(backend.LastChanged()));
    session.Engine().NotifyPause(false);

    // Something to save again under world 1, then the switch announces itself: one commit for all savers.
    ASSERT_TRUE(session.Press("StationBuy"));
    commits = backend.CommitCalls();
    WorldController::Instance->SwitchWorld();
    EXPECT_EQ(backend.CommitCalls(), commits + 1);
    const std::vector<std::string> switched = Keys(backend.LastChanged());
    for (const char* key : {"curLvlStation_1", "curMoney", "IsBuyedStation_31"}) {
        EXPECT_TRUE(Holds(switched, key)) << key;
    }
}

// The store as a reopening game finds it.
Stored Reopen(const std::string& path) {
    platform::SqlitePreferencesBackend backend(path);
    PreferencesBackend::LoadResult loaded = backend.Load();
    EXPECT_TRUE(loaded.ok) << loaded.reason;
    Stored stored;
    for (auto& entry : loaded.entries) {
        stored.emplace(std::move(entry.key), std::move(entry.value));
    }
    return stored;
}

enum class Stop { AfterFirstSave, Never, AtWrite };

// A game in a child process: it saves once at a pause, buys a station and a wagon, and pauses again. Returns
// how the child ended: its exit status, or minus the signal that killed it.
int PlayInChild(const std::string& path, Stop stop, long write = 0) {
    return ForkedChild::Run([&] {
        StopAtWriteVfs::Register();
        {
            GameSession session(
                std::make_unique<platform::SqlitePreferencesBackend>(
                    path, platform::SqlitePreferencesBackend::DefaultBusyTimeoutMilliseconds, StopAtWriteVfs::Name),
                *platform::Culture::Find("de-DE"), Noon());
            session.Game().AddMoney(1234.5);
            session.Engine().NotifyPause(true);
            session.Engine().NotifyPause(false);
            if (stop == Stop::AfterFirstSave) {
                ::_exit(0);
            }
            session.BuyAStationAndAWagon();
            session.Frames(30);
            StopAtWriteVfs::KillAtWrite(stop == Stop::AtWrite ? write : 0);
            session.Engine().NotifyPause(true);
            ::_exit(::testing::Test::HasFailure() ? 3 : 0);
        }
    });
}

TEST(SavePointTest, AKillAtAnyWriteOfAPauseLeavesTheSaveBeforeItOrThePauseWhole) {
    TempFolder folder("corvalen-savepoint");
    const std::string path = (folder.Path() / "before.db").string();
    ASSERT_EQ(PlayInChild(path, Stop::AfterFirstSave), 0);
    const Stored before = Reopen(path);
    const std::string whole = (folder.Path() / "after.db").string();
    ASSERT_EQ(PlayInChild(whole, Stop::Never), 0);
    const Stored after = Reopen(whole);
    ASSERT_EQ(std::get<std::int32_t>(before.at("curLvlStation_1")), 1);
    ASSERT_EQ(std::get<std::int32_t>(after.at("curLvlStation_1")), 2);
    ASSERT_EQ(std::get<std::int32_t>(after.at("IsBuyedStation_21")), 1);
    ASSERT_EQ(std::get<std::int32_t>(after.at("IsBuyedVagon_11")), 1);

    int killed = 0;
    int keptBefore = 0;
    int keptAfter = 0;
    for (long write = 1; write <= 200; ++write) {
        const std::string run = (folder.Path() / ("killed-" + std::to_string(write) + ".db")).string();
        const int end = PlayInChild(run, Stop::AtWrite, write);
        const Stored found = Reopen(run);
        if (end == 0) {
            EXPECT_EQ(found, after) << "the pause wrote fewer than " << write << " times and finished";
            break;
        }
        ASSERT_EQ(end, -SIGKILL) << "write " << write;
        ++killed;
        if (found == before) {
            ++keptBefore;
        } else if (found == after) {
            ++keptAfter;
        } else {
            ADD_FAILURE() << "a kill at write " << write << " of the pause left a store that is neither save";
        }
    }
    std::printf("kills inside the pause: %d (kept the save before: %d, the pause whole: %d)\n", killed, keptBefore,
                keptAfter);
    EXPECT_GT(killed, 1);  // the pause does write several times, so the kills did land inside it
    EXPECT_GT(keptBefore, 0);
    EXPECT_EQ(keptBefore + keptAfter, killed);
}

// One session per culture: a full save under the first, then, under the second, only a focus loss (the close-time
// writer alone) before the game dies. The third start, in the second culture, must read every value as it was.
TEST(SavePointTest, TheRecordedCultureDescribesEveryStoredTextAcrossAFocusLossAndAnAbnormalEnd) {
    const double money = 19977.1779785156;
    const double earned = 1234.5;
    int pairs = 0;
    for (std::string_view firstName : platform::Culture::Names()) {
        for (std::string_view secondName : platform::Culture::Names()) {
            const platform::Culture& first = *platform::Culture::Find(firstName);
            const platform::Culture& second = *platform::Culture::Find(secondName);
            SCOPED_TRACE(std::string(firstName) + " then " + std::string(secondName));
            auto backend = std::make_unique<platform::MemoryPreferencesBackend>();
            platform::MemoryPreferencesBackend* durable = backend.get();
            std::vector<PreferencesBackend::Entry> stored;
            {
                GameSession session(std::move(backend), first, Noon());
                session.Game().curMoney = money;
                session.Game().curMoneyEarn = earned;
                session.Engine().NotifyPause(true);
                stored = durable->StoredEntries();
            }
            const platform::DateTime left = Noon().AddSeconds(3600.0);
            {
                backend = std::make_unique<platform::MemoryPreferencesBackend>(stored);
                durable = backend.get();
                GameSession session(std::move(backend), second, left);
                session.Engine().NotifyFocus(false);
                stored = durable->StoredEntries();  // and the game is killed here
            }
            GameSession session(std::make_unique<platform::MemoryPreferencesBackend>(stored), second,
                                left.AddSeconds(600.0));
            EXPECT_EQ(session.Game().curMoney, money);
            EXPECT_EQ(session.Game().curMoneyEarn, earned);
            const auto closed = SavedText::LoadCloseTime(session.Prefs(), second);
            ASSERT_TRUE(closed.has_value());
            EXPECT_EQ(*closed, left);  // to the whole second, as it is written
            EXPECT_EQ(session.Prefs().GetString("PrefsCulture"), second.name);
            ++pairs;
        }
    }
    EXPECT_EQ(pairs, 49);
}

}  // namespace
}  // namespace corvalen::testing

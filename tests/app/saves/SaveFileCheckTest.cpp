// The import's check and the game's load judge every stored key alike: a table of hostile values per key, each
// run through the import check and through real starts of both worlds, gets one verdict that both agree on.
#include "app/saves/SaveFileCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "economy/SavedStateCheck.h"
#include "platform/base/Log.h"
#include "platform/locale/Culture.h"
#include "platform/locale/DateTime.h"
#include "platform/store/MemoryPreferencesBackend.h"
#include "support/FloatBits.h"
#include "support/GameSession.h"

namespace corvalen::app {
namespace {

using Entry = SaveFileCheck::Entry;
using Value = platform::PreferencesBackend::Value;

// A game at player level 26: two stations and two wagons into world 1 and every wagon of world 2 bought, with
// every flag its levels have bought written down, as the game's own saves leave it.
std::vector<Entry> Played() {
    // The digits after a flag's name are an id followed by the world: IsBuyedStation_21 is station
    // 2 of world 1, IsBuyedVagon_171 is wagon 17 of world 1. Levels and flags have to agree here,
    // or a case built on this game would be refused for a fault it did not mean to show. A station
    // level counts the first station, so level 2 goes with flags 1 and 2 set and flag 3 at 0. A
    // wagon level is 1 with nothing bought, so level 3 goes with wagons 1 and 2.
    std::vector<Entry> entries = {
        {"curLvlPlayer", std::int32_t{26}},
        {"curMoney", std::string("1234.5")},
        {"curMoneyEarn", std::string("0")},
        {"PrefsCulture", std::string("invariant")},
        {"TimeWhenGameClose", std::string("01/02/2026 12:00:00")},
        {"MaximumTimeOffline", 3600.0f},
        {"LastWorld", std::int32_t{2}},
        {"SoundOn", std::int32_t{0}},
        {"VibrationOn", std::int32_t{0}},
        {"LargerText", std::int32_t{1}},
        {"ReducedMotion", std::int32_t{1}},
        {"curLvlTicket_1", std::int32_t{100}},
        {"curLvlSpeed_1", std::int32_t{4}},
        {"curLvlVagon_1", std::int32_t{3}},
        {"curLvlStation_1", std::int32_t{2}},
        {"IsBuyedStation_11", std::int32_t{1}},
        {"IsBuyedStation_21", std::int32_t{1}},
        {"IsBuyedStation_31", std::int32_t{0}},
        {"IsBuyedStation_101", std::int32_t{0}},
        {"IsBuyedVagon_11", std::int32_t{1}},
        {"IsBuyedVagon_21", std::int32_t{1}},
        {"IsBuyedVagon_31", std::int32_t{0}},
        {"IsBuyedVagon_171", std::int32_t{0}},
        {"curLvlTicket_2", std::int32_t{1}},
        {"curLvlVagon_2", std::int32_t{17}},
        {"IsBuyedStation_12", std::int32_t{1}},
    };
    // Wagon level 17 in world 2 means 16 bought wagons, so ids 1 to 16 get their flag, from
    // IsBuyedVagon_12 to IsBuyedVagon_162. A loop that ended earlier would leave a bought wagon
    // without its flag, which the check refuses.
    for (int id = 1; id <= 16; ++id) {
        entries.push_back({"IsBuyedVagon_" + std::to_string(id) + "2", std::int32_t{1}});
    }
    return entries;
}

// A change of one key: its new value, or nullopt to leave it out.
struct Change {
    std::string key;
    std::optional<Value> value;
};

// Works on its own copy of the list and applies the changes in order, so of two changes to one key
// the later wins. Removing a key that is absent does nothing, and setting one adds it. A changed
// key moves to the end of the list, which is why results are compared through Sorted() and not
// entry by entry.
std::vector<Entry> With(std::vector<Entry> entries, const std::vector<Change>& changes) {
    for (const Change& change : changes) {
        entries.erase(
            std::remove_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.key == change.key; }),
            entries.end());
        // The old entry is already gone at this point, so a change without a value needs no
        // further step, and one with a value cannot leave the key in the list twice.
        if (change.value) {
            entries.push_back({change.key, *change.value});
        }
    }
    return entries;
}

// The current culture handed to the check and to each session. It decides how texts are read only
// while the save has no PrefsCulture entry of its own, as the German test below shows.
const platform::Culture& Invariant() { return platform::Culture::Invariant(); }

// What the starts of the game write about the saved state they load: the start-up scene (which opens the
// remembered world), then each world's scene.
std::vector<std::string> LoadLines(const std::vector<Entry>& entries) {
    // Each scene starts on a fresh backend filled from the same entries. If the starts shared one
    // store, a correction written by the first could hide the fault from the next. A fault that
    // several scenes report is listed once for each of them.
    std::vector<std::string> lines;
    for (const char* scene : {"Loader", "Main", "Main_2"}) {
        // Cleared before the session is built, because the load may already write its lines during
        // construction. Clearing any later could lose them, and not clearing would count the
        // previous start's lines again.
        platform::Log::ClearCapture();
        // The clock stands at 12:30 on 2 January 2026, half an hour after the close time in
        // Played(). That is 1800 seconds, within the stored offline limit of 3600, so the
        // unchanged game gives the load nothing unusual to deal with.
        testing::GameSession session(std::make_unique<platform::MemoryPreferencesBackend>(entries), Invariant(),
                                     *platform::DateTime::FromFields(2026, 1, 2, 12, 30, 0), scene);
        session.Frames(2);
        for (const std::string& line : platform::Log::Captured()) {
            // rfind with position 0 can match only at the start of the line, so this is a test for
            // the prefix. Other log lines of a start are ignored and do not make a sound save look
            // corrected.
            if (line.rfind("saved state: ", 0) == 0) {
                lines.push_back(line);
            }
        }
    }
    platform::Log::ClearCapture();
    return lines;
}

// There is no outcome for a save that the import takes and the load then corrects. Taken demands
// silence from both, Refused demands the same complaint from both.
enum class Verdict { Taken, Refused };

// One row of the table. The changes are applied through With(), and `what` names the row in a
// failure's trace. The problem text is compared as a beginning only, so a row may leave out a long
// tail, as the one for an unknown culture stops before the list of cultures. A refusal must not
// leave it empty, since an empty beginning matches any message.
struct Case {
    const char* what;
    std::vector<Change> changes;
    Verdict verdict;
    // For a refusal: how the import names the first key at fault.
    std::string problem;
    // The changes apply to a new game's empty store rather than to Played().
    bool fromNew = false;
};

// The rows are shared by two tests: one compares the verdicts of import and load, the other
// exports each store and expects the result to be importable. A new row is therefore checked both
// ways, and its Taken verdict also promises that the export leaves the store unchanged.
std::vector<Case> Cases() {
    // These 15 digits are the largest double rounded up: 1.79769313486232E+308 lies above
    // 1.7976931348623157E+308, so a plain conversion would overflow to infinity. It still has to
    // be taken as a balance, while 1E+309 has to be refused as not finite.
    const Value largestOfEarlierVersions = std::string("1.79769313486232E+308");
    // Rules across keys need both sides in a row. World 2 opens at player level 25, so lowering
    // Played() from 26 to 24 makes its LastWorld of 2 the first fault. Wagon level 17 with only
    // wagons 1 and 2 flagged is blamed on wagon 3, the first flag that disagrees. The first
    // station is the exception: its flag may be missing, so a new game at station level 3 is
    // blamed on station 2. A missing flag above the level is fine, but one set to 1 there is
    // refused.
    return {
        {"the played game", {}, Verdict::Taken, ""},
        {"a new game", {}, Verdict::Taken, "", true},
        {"a new game whose first station of world 2 is saved",
         {{"IsBuyedStation_12", std::int32_t{1}}},
         Verdict::Taken,
         "",
         true},
        {"the largest balance as earlier versions wrote it",
         {{"curMoney", largestOfEarlierVersions}},
         Verdict::Taken,
         ""},
        {"the largest balance", {{"curMoney", std::string("1.7976931348623157E+308")}}, Verdict::Taken, ""},
        {"an earned counter of minus zero", {{"curMoneyEarn", std::string("-0")}}, Verdict::Taken, ""},
        {"the highest player level",
         {{"curLvlPlayer", std::int32_t{SavedStateCheck::HighestPlayerLevel}}},
         Verdict::Taken,
         ""},
        {"no close time", {{"TimeWhenGameClose", std::string("ab")}}, Verdict::Taken, ""},
        {"no first station's flag", {{"IsBuyedStation_11", std::nullopt}}, Verdict::Taken, ""},
        {"no flag of a station not bought", {{"IsBuyedStation_31", std::nullopt}}, Verdict::Taken, ""},

        {"a player level past the highest",
         {{"curLvlPlayer", std::int32_t{INT_MAX}}},
         Verdict::Refused,
         "curLvlPlayer holds 2147483647, above its maximum 214748364"},
        {"player level 0",
         {{"curLvlPlayer", std::int32_t{0}}},
         Verdict::Refused,
         "curLvlPlayer holds 0, below its minimum 1"},
        {"a player level as a text",
         {{"curLvlPlayer", std::string("26")}},
         Verdict::Refused,
         "curLvlPlayer is a text, but the game keeps it as an integer"},
        {"world 2's progress below the level that opens it",
         {{"curLvlPlayer", std::int32_t{24}}},
         Verdict::Refused,
         "LastWorld holds 2, but curLvlPlayer is 24 and world 2 opens at 25"},
        {"world 2's levels at player level 1",
         {{"curLvlPlayer", std::int32_t{1}}, {"curLvlTicket_2", std::int32_t{5}}},
         Verdict::Refused,
         "curLvlTicket_2 holds 5, but curLvlPlayer is 1 and world 2 opens at 25",
         true},
        {"world 2's first levels at player level 1", {{"curLvlTicket_2", std::int32_t{1}}}, Verdict::Taken, "", true},
        {"a wagon of world 2 at player level 1",
         {{"curLvlVagon_2", std::int32_t{2}}, {"IsBuyedVagon_12", std::int32_t{1}}},
         Verdict::Refused,
         "curLvlVagon_2 holds 2, but curLvlPlayer is 1 and world 2 opens at 25",
         true},
        {"a wagon flag of world 2 alone at player level 1",
         {{"IsBuyedVagon_12", std::int32_t{1}}},
         Verdict::Refused,
         "IsBuyedVagon_12 holds 1, but curLvlVagon_2 is 1",
         true},
        {"world 2 remembered at player level 1",
         {{"LastWorld", std::int32_t{2}}},
         Verdict::Refused,
         "LastWorld holds 2, but curLvlPlayer is 1 and world 2 opens at 25",
         true},
        {"a world that does not exist",
         {{"LastWorld", std::int32_t{3}}},
         Verdict::Refused,
         "LastWorld holds 3, outside 1..2"},
        {"a sound switch of 2", {{"SoundOn", std::int32_t{2}}}, Verdict::Refused, "SoundOn holds 2, outside 0..1"},
        {"a vibration switch of -1",
         {{"VibrationOn", std::int32_t{-1}}},
         Verdict::Refused,
         "VibrationOn holds -1, outside 0..1"},
        {"a larger-text switch of 5",
         {{"LargerText", std::int32_t{5}}},
         Verdict::Refused,
         "LargerText holds 5, outside 0..1"},
        {"a reduced-motion switch of 2",
         {{"ReducedMotion", std::int32_t{2}}},
         Verdict::Refused,
         "ReducedMotion holds 2, outside 0..1"},
        {"a ticket level past the panel",
         {{"curLvlTicket_1", std::int32_t{101}}},
         Verdict::Refused,
         "curLvlTicket_1 holds 101, above its maximum 100"},
        {"a speed level below 1",
         {{"curLvlSpeed_1", std::int32_t{-3}}},
         Verdict::Refused,
         "curLvlSpeed_1 holds -3, below its minimum 1"},
        {"a wagon level past the train",
         {{"curLvlVagon_2", std::int32_t{18}}},
         Verdict::Refused,
         "curLvlVagon_2 holds 18, above its maximum 17"},
        {"a station level past the line",
         {{"curLvlStation_1", std::int32_t{11}}},
         Verdict::Refused,
         "curLvlStation_1 holds 11, above its maximum 10"},
        {"a wagon level without its flags",
         {{"curLvlVagon_1", std::int32_t{17}}},
         Verdict::Refused,
         "IsBuyedVagon_31 holds 0, but curLvlVagon_1 is 17"},
        {"a station level without its flags",
         {{"curLvlStation_1", std::int32_t{10}}},
         Verdict::Refused,
         "IsBuyedStation_31 holds 0, but curLvlStation_1 is 10"},
        {"a bought wagon's flag left out",
         {{"IsBuyedVagon_21", std::nullopt}},
         Verdict::Refused,
         "IsBuyedVagon_21 is missing, but curLvlVagon_1 is 3"},
        {"a level of a new game without its flags",
         {{"curLvlStation_1", std::int32_t{3}}},
         Verdict::Refused,
         "IsBuyedStation_21 is missing, but curLvlStation_1 is 3",
         true},
        {"a station flag ahead of its level",
         {{"IsBuyedStation_31", std::int32_t{1}}},
         Verdict::Refused,
         "IsBuyedStation_31 holds 1, but curLvlStation_1 is 2"},
        {"a bought station's flag at 0",
         {{"IsBuyedStation_21", std::int32_t{0}}},
         Verdict::Refused,
         "IsBuyedStation_21 holds 0, but curLvlStation_1 is 2"},
        {"a wagon flag of 2",
         {{"IsBuyedVagon_11", std::int32_t{2}}},
         Verdict::Refused,
         "IsBuyedVagon_11 holds 2, but curLvlVagon_1 is 3"},
        {"a flag as a float",
         {{"IsBuyedVagon_11", 1.0f}},
         Verdict::Refused,
         "IsBuyedVagon_11 is a float, but the game keeps it as an integer"},
        {"a debt", {{"curMoney", std::string("-5")}}, Verdict::Refused, "curMoney holds \"-5\", below its minimum 0"},
        {"an infinite balance",
         {{"curMoney", std::string("Infinity")}},
         Verdict::Refused,
         "curMoney holds \"Infinity\", which is not a finite amount"},
        {"a balance past the largest",
         {{"curMoney", std::string("1E+309")}},
         Verdict::Refused,
         "curMoney holds \"1E+309\", which is not a finite amount"},
        {"an earned counter of NaN",
         {{"curMoneyEarn", std::string("NaN")}},
         Verdict::Refused,
         "curMoneyEarn holds \"NaN\", which is not a finite amount"},
        {"an earned counter that is no number",
         {{"curMoneyEarn", std::string("lots")}},
         Verdict::Refused,
         "curMoneyEarn holds \"lots\", which is not a number"},
        {"a balance as an integer",
         {{"curMoney", std::int32_t{5}}},
         Verdict::Refused,
         "curMoney is an integer, but the game keeps it as a text"},
        {"a close time that is no date",
         {{"TimeWhenGameClose", std::string("yesterday")}},
         Verdict::Refused,
         "TimeWhenGameClose holds \"yesterday\", which is not a date and time"},
        {"an offline limit of NaN",
         {{"MaximumTimeOffline", std::nanf("")}},
         Verdict::Refused,
         "MaximumTimeOffline holds no number, but it is a number of seconds of at least 0"},
        {"a negative offline limit",
         {{"MaximumTimeOffline", -1.0f}},
         Verdict::Refused,
         "MaximumTimeOffline holds -1, but it is a number of seconds of at least 0"},
        {"an offline limit as an integer",
         {{"MaximumTimeOffline", std::int32_t{3600}}},
         Verdict::Refused,
         "MaximumTimeOffline is an integer, but the game keeps it as a float"},
        {"an unknown culture",
         {{"PrefsCulture", std::string("xx-XX")}},
         Verdict::Refused,
         "PrefsCulture holds \"xx-XX\", not one of"},
    };
}

// Each row goes through the import's check first and then through three real starts on the same
// entries. The expectations do not stop the test, so one run reports every row that disagrees.
TEST(SaveFileCheckTest, TheImportTakesExactlyWhatTheLoadTakesAndRefusesWhatItWouldCorrect) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        // A row for a new game starts from an empty list, so the defaults apply to whatever it
        // does not set: the player level counts as 1 and world 2 as closed.
        const std::vector<Entry> entries = With(c.fromNew ? std::vector<Entry>{} : Played(), c.changes);
        const std::string problem = SaveFileCheck::Problem(entries, Invariant());
        const std::vector<std::string> lines = LoadLines(entries);
        if (c.verdict == Verdict::Taken) {
            EXPECT_EQ(problem, "");
            // Comparing with an empty list, and not just testing for emptiness, makes a failure
            // print the corrections the load made.
            EXPECT_EQ(lines, std::vector<std::string>{});
            continue;
        }
        // An empty problem, meaning the import took the save, fails here too, because it cannot
        // begin with the row's text.
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
        // The load corrects that very key, for the very same reason.
        const auto same = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind("saved state: " + problem, 0) == 0;
        });
        // The whole message of the import has to be the beginning of a load line, not just the
        // row's shortened text. The load may add words after the reason, and may report further
        // keys in other lines.
        EXPECT_NE(same, lines.end()) << problem << "\nload: " << ::testing::PrintToString(lines);
    }
}

// Entries as sorted lines of key, kind and value (a float by its bits), to compare lists whatever their order.
std::vector<std::string> Sorted(const std::vector<Entry>& entries) {
    std::vector<std::string> lines;
    for (const Entry& entry : entries) {
        // The kind is part of the line, so an integer 1 and a text "1" under the same key compare
        // as different.
        std::string line = entry.key + " ";
        if (const auto* integer = std::get_if<std::int32_t>(&entry.value)) {
            line += "integer " + std::to_string(*integer);
        } else if (const auto* real = std::get_if<float>(&entry.value)) {
            // Bits are used because a NaN is not equal to itself, while 0 and -0 are equal
            // although they are stored differently.
            line += "float " + std::to_string(testing::Bits(*real));
        } else {
            // Only a text is left here. A kind added to Value would make std::get throw
            // std::bad_variant_access, so it needs a branch of its own above.
            line += "text " + std::get<std::string>(entry.value);
        }
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Refused rows matter most here: the export has to turn a store the check refuses into one it
// takes and the load starts from without a correction. Otherwise a player could export a file that
// cannot be brought back.
TEST(SaveFileCheckTest, AnExportHoldsTheGameAsTheLoadTakesItSoEveryExportImports) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        const std::vector<Entry> entries = With(c.fromNew ? std::vector<Entry>{} : Played(), c.changes);
        const std::vector<Entry> exported = SaveFileCheck::Exported(entries, Invariant());
        EXPECT_EQ(SaveFileCheck::Problem(exported, Invariant()), "");
        EXPECT_EQ(LoadLines(exported), std::vector<std::string>{});
        if (c.verdict == Verdict::Taken) {
            EXPECT_EQ(Sorted(exported), Sorted(entries));  // a sound store exports as it is
        }
    }
    // A key the game never reads is left out; the wagons a level bought keep their flags, added where missing.
    const std::vector<Entry> exported = SaveFileCheck::Exported(
        With(Played(), {{"cheat", std::int32_t{1}}, {"IsBuyedVagon_21", std::nullopt}}), Invariant());
    // Both changes have to be undone. The unknown key goes, and wagon 2 gets its flag back as 1
    // because curLvlVagon_1 is still 3. The import's check, by contrast, refuses the same gap and
    // repairs nothing.
    EXPECT_EQ(Sorted(exported), Sorted(Played()));
}

TEST(SaveFileCheckTest, AnImportedGameAtTheHighestLevelTakesALevelUpAndSavesAFiniteBalance) {
    // Only the keys this test needs; the load has to fill in the rest without trouble. The earned
    // counter is far beyond the balance so that a level-up is due as soon as the game starts.
    const std::vector<Entry> file = {
        {"curLvlPlayer", std::int32_t{SavedStateCheck::HighestPlayerLevel}},
        {"curMoney", std::string("1000")},
        {"curMoneyEarn", std::string("1E+23")},  // past the highest level's threshold
        {"PrefsCulture", std::string("invariant")},
    };
    ASSERT_EQ(SaveFileCheck::Problem(file, Invariant()), "");
    // The session takes over the backend, but moving the pointer does not move the object, so the
    // reference stays usable for as long as the session keeps it. It is the only way left to read
    // the store after the move.
    auto owned = std::make_unique<platform::MemoryPreferencesBackend>(file);
    platform::MemoryPreferencesBackend& backend = *owned;
    testing::GameSession session(std::move(owned), Invariant(), *platform::DateTime::FromFields(2026, 1, 2, 12, 0, 0));
    // An assertion and not an expectation: without a pending level-up the two buttons below would
    // have nothing to act on, and the later checks would fail for an unrelated reason.
    ASSERT_TRUE(session.Game().levelUpState);
    ASSERT_TRUE(session.Press("LevelUpButton"));
    session.Frames(30);
    ASSERT_TRUE(session.Press("Collect"));
    session.Frames(30);
    // The level-up is carried out and paid, but the level stays where it is. One step higher would
    // be a level the check refuses on the next import.
    EXPECT_EQ(session.Game().curLvlPlayer, SavedStateCheck::HighestPlayerLevel);
    EXPECT_FALSE(session.Game().levelUpState);
    EXPECT_TRUE(std::isfinite(session.Game().curMoney));
    EXPECT_GT(session.Game().curMoney, 1000.0);
    // Quitting comes before the store is read, so that the entries below include what the game
    // writes on its way out.
    session.Engine().NotifyQuit();

    // What it saved imports and loads as it is.
    const std::vector<Entry> saved = backend.StoredEntries();
    EXPECT_EQ(SaveFileCheck::Problem(saved, Invariant()), "");
    EXPECT_EQ(LoadLines(saved), std::vector<std::string>{});
}

TEST(SaveFileCheckTest, AKeyTheGameNeverReadsIsRefused) {
    // Three of these look like real keys and are just past an edge: station 11 of world 1 where
    // stations end at 10, wagon 18 of world 2 where wagons end at 17, and a ticket level for a
    // world 3. The rest of the save is sound, so the added key is the only possible fault.
    for (const char* key : {"cheat", "IsBuyedStation_111", "IsBuyedVagon_182", "curLvlTicket_3"}) {
        EXPECT_EQ(SaveFileCheck::Problem(With(Played(), {{key, std::int32_t{1}}}), Invariant()),
                  "the key \"" + std::string(key) + "\" is not one this game keeps");
    }
}

TEST(SaveFileCheckTest, TheWebAddressStaysWithTheMachineAndNeverTravelsWithASave) {
    // The address is itself well formed, so the refusal below is about the key being present and
    // not about its value.
    const std::vector<Entry> here = With(Played(), {{"WebAddress", std::string("http://192.168.1.20:8080/")}});
    EXPECT_EQ(Sorted(SaveFileCheck::Exported(here, Invariant())), Sorted(Played()));
    EXPECT_EQ(SaveFileCheck::Problem(here, Invariant()),
              "the key \"WebAddress\" is a setting of the machine it was exported on, which no save holds");
    // An import keeps the address of the machine it lands on, and only that.
    const std::vector<Entry> there = {{"curLvlPlayer", std::int32_t{3}},
                                      {"WebAddress", std::string("https://games.example/corvalen/")}};
    EXPECT_EQ(Sorted(SaveFileCheck::WithMachineSettings(Played(), there)),
              Sorted(With(Played(), {{"WebAddress", std::string("https://games.example/corvalen/")}})));
    // With no address on the receiving machine the import is left as it is, and no empty entry is
    // added.
    EXPECT_EQ(Sorted(SaveFileCheck::WithMachineSettings(Played(), {})), Sorted(Played()));
    // What the store takes as an address: http or https, a host, no blank and no fragment.
    for (const char* good : {"http://192.168.1.20:8080/", "https://games.example/corvalen/index.html", "http://a"}) {
        EXPECT_TRUE(SavedStateCheck::IsWebAddress(good)) << good;
    }
    // In order: empty, no scheme, another scheme, no host, no host before a path, a blank in the
    // host, a fragment, a scheme without a host, and a line break at the end.
    for (const char* bad : {"", "192.168.1.20:8080", "ftp://a/", "http://", "http:///x", "http://a b/",
                            "http://a/#save=", "javascript:alert(1)", "http://a/\n"}) {
        EXPECT_FALSE(SavedStateCheck::IsWebAddress(bad)) << bad;
    }
    // The beginning alone has 9 characters, so with MaxAddress more the text is 9 over the limit.
    // Length is its only fault.
    EXPECT_FALSE(SavedStateCheck::IsWebAddress("http://a/" + std::string(SavedStateCheck::MaxAddress, 'x')));
}

TEST(SaveFileCheckTest, TextsAreReadInTheCultureTheSaveRecords) {
    // In German form "1.234,5" is 1234.5 and the date has the day first, so these are the values
    // of Played() written differently. The invariant culture is passed as the current one, which
    // shows that the recorded culture takes precedence.
    const std::vector<Entry> german = With(Played(), {{"PrefsCulture", std::string("de-DE")},
                                                      {"curMoney", std::string("1.234,5")},
                                                      {"TimeWhenGameClose", std::string("02.01.2026 12:00:00")}});
    EXPECT_EQ(SaveFileCheck::Problem(german, Invariant()), "");
    // Without the record the same texts are read in the current culture only, where the date is no date.
    const std::vector<Entry> unrecorded = With(german, {{"PrefsCulture", std::nullopt}});
    EXPECT_NE(SaveFileCheck::Problem(unrecorded, Invariant()), "");
    // The same entries pass once the current culture is German, so the refusal above comes from
    // the culture and not from the texts.
    EXPECT_EQ(SaveFileCheck::Problem(unrecorded, *platform::Culture::Find("de-DE")), "");
    // The largest balance of an earlier version, written with a decimal comma.
    EXPECT_EQ(SaveFileCheck::Problem(With(german, {{"curMoney", std::string("1,79769313486232E+308")}}), Invariant()),
              "");
}

TEST(SaveFileCheckTest, EveryKeyAGameInBothWorldsWritesIsInTheTable) {
    platform::MemoryPreferencesBackend* backend = nullptr;
    // The list is carried from one scene to the next: world 1 starts from this single key, world 2
    // from what world 1 saved, so at the end it holds the keys of both.
    std::vector<Entry> stored = {{"curLvlPlayer", std::int32_t{25}}};  // world 2 is open
    for (const char* scene : {"Main", "Main_2"}) {
        auto owned = std::make_unique<platform::MemoryPreferencesBackend>(stored);
        backend = owned.get();
        testing::GameSession session(std::move(owned), Invariant(),
                                     *platform::DateTime::FromFields(2026, 1, 2, 12, 0, 0), scene);
        session.Frames(2);
        session.Engine().NotifyQuit();
        // Copied while the session still exists. The pointer must not be used after this block,
        // since the session owns the backend; the next round sets it again before reading it.
        stored = backend->StoredEntries();
    }
    std::set<std::string> table;
    for (const SavedKey& key : SaveKeys::Table(SaveFileCheck::SceneLine())) {
        table.insert(key.name);
    }
    std::set<std::string> written;
    for (const Entry& entry : stored) {
        written.insert(entry.key);
        // A key missing from the table would be refused on import as one the game does not keep,
        // so a newly saved key has to be added there as well.
        EXPECT_EQ(table.count(entry.key), 1u) << entry.key;
    }
    std::vector<std::string> unwritten;
    // std::set_difference needs both ranges sorted, which std::set provides. The result comes out
    // sorted too, so the expected list below has to stay in alphabetical order.
    std::set_difference(table.begin(), table.end(), written.begin(), written.end(), std::back_inserter(unwritten));
    // Every key of the table is written by a save but the settings window's switches, which wait for the player,
    // and the web address, which only corvalen --web-address writes.
    EXPECT_EQ(unwritten,
              (std::vector<std::string>{"LargerText", "ReducedMotion", "SoundOn", "VibrationOn", "WebAddress"}));
    EXPECT_EQ(SaveFileCheck::Problem(stored, Invariant()), "");
}

}  // namespace
}  // namespace corvalen::app

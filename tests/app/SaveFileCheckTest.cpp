// The checks an imported save passes: a real game's keys pass, and each key the load checks would have to
// correct (or that is no key of the game) is named with why.
#include "app/SaveFileCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/locale/Culture.h"

namespace corvalen::app {
namespace {

using Entry = SaveFileCheck::Entry;

// What a game two stations and two wagons into world 1, and at its start in world 2, stores.
std::vector<Entry> Played() {
    // The flag keys end in the world digit, with the station or wagon number before it:
    // IsBuyedStation_101 is station 10 of world 1, IsBuyedVagon_162 is wagon 16 of world 2.
    // Stations are bought up to the level itself, so level 2 sets 11 and 21. Wagons are bought up
    // to one below it, so level 3 also sets just 11 and 21, and level 17 in world 2 sets 162.
    // World 2 has no curLvlStation_2, which then counts as 1, so IsBuyedStation_12 is 1.
    return {
        {"curLvlPlayer", std::int32_t{26}},
        {"curMoney", std::string("1234.5")},
        {"curMoneyEarn", std::string("0")},
        {"PrefsCulture", std::string("invariant")},
        {"TimeWhenGameClose", std::string("01/02/2026 12:00:00")},
        {"MaximumTimeOffline", 3600.0f},
        {"LastWorld", std::int32_t{2}},
        {"SoundOn", std::int32_t{0}},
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
        {"IsBuyedVagon_162", std::int32_t{1}},
        {"IsBuyedStation_12", std::int32_t{1}},
    };
}

// Gives the good save with a single departure from it, so a reported problem can be put down to
// that entry. A key already there has its value replaced, never doubled.
std::vector<Entry> With(Entry changed) {
    std::vector<Entry> entries = Played();
    for (Entry& entry : entries) {
        if (entry.key == changed.key) {
            entry.value = changed.value;
            return entries;
        }
    }
    // Reached for keys the played game lacks, such as "cheat", curLvlSpeed_2 or IsBuyedStation_22.
    entries.push_back(std::move(changed));
    return entries;
}

const platform::Culture& Invariant() { return platform::Culture::Invariant(); }

TEST(SaveFileCheckTest, APlayedGamesKeysPass) {
    EXPECT_EQ(SaveFileCheck::Problem(Played(), Invariant()), "");
    // No key is required: a save without entries has nothing to correct.
    EXPECT_EQ(SaveFileCheck::Problem({}, Invariant()), "");
}

TEST(SaveFileCheckTest, EachKeyTheLoadWouldCorrectIsNamed) {
    struct Case {
        Entry entry;
        std::string problem;
    };
    // The cases run from unknown keys through wrong kinds and ranges to flags that disagree with
    // their level, and then to texts and floats. IsBuyedStation_111 would be station 11 of world
    // 1, one past the last, so it is unknown rather than out of range. IsBuyedStation_22 is
    // measured against a level the save doesn't hold, which is taken as 1. NaN has a message of
    // its own, since it compares false with every bound.
    const Case cases[] = {
        {{"cheat", std::int32_t{1}}, "the key \"cheat\" is not one this game keeps"},
        {{"IsBuyedStation_111", std::int32_t{0}}, "the key \"IsBuyedStation_111\" is not one this game keeps"},
        {{"curLvlTicket_3", std::int32_t{1}}, "the key \"curLvlTicket_3\" is not one this game keeps"},
        {{"curLvlPlayer", std::string("26")}, "curLvlPlayer is a text, but the game keeps it as an integer"},
        {{"MaximumTimeOffline", std::int32_t{3600}}, "MaximumTimeOffline is an integer, but the game keeps it as a float"},
        {{"curLvlPlayer", std::int32_t{0}}, "curLvlPlayer holds 0, outside 1..any"},
        {{"curLvlTicket_1", std::int32_t{101}}, "curLvlTicket_1 holds 101, outside 1..100"},
        {{"curLvlSpeed_2", std::int32_t{-3}}, "curLvlSpeed_2 holds -3, outside 1..100"},
        {{"curLvlVagon_2", std::int32_t{18}}, "curLvlVagon_2 holds 18, outside 1..17"},
        {{"curLvlStation_1", std::int32_t{11}}, "curLvlStation_1 holds 11, outside 1..10"},
        {{"LastWorld", std::int32_t{3}}, "LastWorld holds 3, outside 1..2"},
        {{"SoundOn", std::int32_t{2}}, "SoundOn holds 2, outside 0..1"},
        {{"IsBuyedStation_31", std::int32_t{1}}, "IsBuyedStation_31 holds 1, but curLvlStation_1 is 2"},
        {{"IsBuyedStation_21", std::int32_t{0}}, "IsBuyedStation_21 holds 0, but curLvlStation_1 is 2"},
        {{"IsBuyedVagon_31", std::int32_t{1}}, "IsBuyedVagon_31 holds 1, but curLvlVagon_1 is 3"},
        {{"IsBuyedStation_22", std::int32_t{1}}, "IsBuyedStation_22 holds 1, but curLvlStation_2 is 1"},
        {{"IsBuyedVagon_11", std::int32_t{2}}, "IsBuyedVagon_11 holds 2, but a bought flag is 0 or 1"},
        {{"curMoney", std::string("-5")}, "curMoney holds \"-5\", not a finite amount of at least 0"},
        {{"curMoney", std::string("Infinity")}, "curMoney holds \"Infinity\", not a finite amount of at least 0"},
        {{"curMoneyEarn", std::string("lots")}, "curMoneyEarn holds \"lots\", which is not a number"},
        {{"TimeWhenGameClose", std::string("yesterday")}, "TimeWhenGameClose holds \"yesterday\", which is not"},
        {{"MaximumTimeOffline", std::nanf("")}, "MaximumTimeOffline holds no number"},
        {{"MaximumTimeOffline", -1.0f}, "MaximumTimeOffline holds a value outside 0 and up"},
        {{"PrefsCulture", std::string("xx-XX")}, "PrefsCulture holds \"xx-XX\", not one of"},
    };
    for (const Case& c : cases) {
        const std::string problem = SaveFileCheck::Problem(With(c.entry), Invariant());
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the problem begins with the expected text. Some cases give only that beginning and leave
        // the rest of the message, such as the list of cultures, free to change.
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.entry.key << ": " << problem;
    }
}

TEST(SaveFileCheckTest, TextsAreReadInTheCultureTheSaveRecords) {
    std::vector<Entry> german = With({"PrefsCulture", std::string("de-DE")});
    // The lambda edits `german` in place through its reference and returns a copy, which is
    // assigned back. The new texts say the same as the old ones: "1.234,5" is 1234.5 with German
    // separators, and 02.01.2026 puts the day first where 01/02/2026 puts the month first.
    german = [&] {
        for (Entry& entry : german) {
            if (entry.key == "curMoney") {
                entry.value = std::string("1.234,5");
            } else if (entry.key == "TimeWhenGameClose") {
                entry.value = std::string("02.01.2026 12:00:00");
            }
        }
        return german;
    }();
    // The culture passed in is the invariant one, so these texts pass only because the save's own
    // PrefsCulture is used before it.
    EXPECT_EQ(SaveFileCheck::Problem(german, Invariant()), "");
    // Without the record the same texts are read in the current culture only, where the date is no date.
    std::vector<Entry> unrecorded;
    for (const Entry& entry : german) {
        if (entry.key != "PrefsCulture") {
            unrecorded.push_back(entry);
        }
    }
    EXPECT_NE(SaveFileCheck::Problem(unrecorded, Invariant()), "");
    // With no record the culture passed in decides: the texts just refused under the invariant
    // culture pass under the German one.
    EXPECT_EQ(SaveFileCheck::Problem(unrecorded, *platform::Culture::Find("de-DE")), "");
}

}  // namespace
}  // namespace corvalen::app

// Tests of the saved-state key names and defaults, and of the integer encoding of booleans.
// Per-world and per-object names are plain concatenations, so a missing or extra separator shows here.
#include "economy/SaveKeys.h"

#include <gtest/gtest.h>

namespace corvalen {
namespace {

// Pins the exact text of each key, its default and how stored integers read back as booleans,
// because a saved game is found again only under the same names. Level keys put an underscore
// before the world number, but purchase keys append the world directly to the object's id: station
// "3" in world 2 gives IsBuyedStation_32, and wagon "12" in world 1 gives IsBuyedVagon_121.
TEST(SaveKeysTest, IntegerKeysAreNamedAndDefaultedPerWorldAndObject) {
    struct Case {
        SaveKey<int> key;
        const char* name;
        int defaultValue;
    };
    for (const Case& c : {Case{SaveKeys::CurLvlPlayer(), "curLvlPlayer", 1},
                          Case{SaveKeys::CurLvlTicket(1), "curLvlTicket_1", 1},
                          Case{SaveKeys::CurLvlTicket(2), "curLvlTicket_2", 1},
                          Case{SaveKeys::CurLvlSpeed(1), "curLvlSpeed_1", 1},
                          Case{SaveKeys::CurLvlVagon(2), "curLvlVagon_2", 1},
                          Case{SaveKeys::CurLvlStation(1), "curLvlStation_1", 1},
                          Case{SaveKeys::IsBuyedStation("3", 2), "IsBuyedStation_32", 0},
                          Case{SaveKeys::IsBuyedStation("3", 1), "IsBuyedStation_31", 0},
                          Case{SaveKeys::IsBuyedVagon("12", 1), "IsBuyedVagon_121", 0},
                          Case{SaveKeys::IsBuyedVagon("blue", 2), "IsBuyedVagon_blue2", 0}}) {
        EXPECT_EQ(c.key.name, c.name);
        EXPECT_EQ(c.key.defaultValue, c.defaultValue) << c.name;
    }
}

TEST(SaveKeysTest, SharedKeysHaveTheirKindAndDefault) {
    struct Case {
        // The money amounts are text keys, so their defaults are text as well: "12" is the balance
        // a new player starts with.
        SaveKey<std::string> key;
        const char* name;
        const char* defaultValue;
    };
    for (const Case& c : {Case{SaveKeys::CurMoney(), "curMoney", "12"}, Case{SaveKeys::CurMoneyEarn(), "curMoneyEarn", "0"},
                          Case{SaveKeys::TimeWhenGameClose(), "TimeWhenGameClose", ""},
                          Case{SaveKeys::PrefsCulture(), "PrefsCulture", ""}}) {
        EXPECT_EQ(c.key.name, c.name);
        EXPECT_EQ(c.key.defaultValue, c.defaultValue) << c.name;
    }
    const SaveKey<float> offline = SaveKeys::MaximumTimeOffline();
    EXPECT_EQ(offline.name, "MaximumTimeOffline");
    EXPECT_EQ(offline.defaultValue, 3600.0f);
    EXPECT_EQ(SaveKeys::SoundOn().name, "SoundOn");
    EXPECT_EQ(SaveKeys::SoundOn().defaultValue, 1);
    // The kind follows from the value type and is checked at compile time, so a wrong mapping
    // stops the build.
    static_assert(SaveKey<float>::kind == SaveKind::Float && SaveKey<int>::kind == SaveKind::Integer &&
                  SaveKey<std::string>::kind == SaveKind::Text);
}

TEST(SaveKeysTest, OnlyAnExactOneReadsAsTrue) {
    EXPECT_EQ(SaveKeys::FlagValue(true), 1);
    EXPECT_EQ(SaveKeys::FlagValue(false), 0);
    EXPECT_TRUE(SaveKeys::IsFlagSet(1));
    // Values that C++ would convert to true, such as 2 and -1, must still read as false here.
    for (const int stored : {0, 2, -1, 100}) {
        EXPECT_FALSE(SaveKeys::IsFlagSet(stored)) << stored;
    }
}

// This is the opposite rule to IsFlagSet: a stored 2 leaves the sound on, although it would not
// count as a set flag. Sound therefore needs its own reader, and swapping the two would mute such
// a store.
TEST(SaveKeysTest, OnlyAnExactZeroSilencesTheSound) {
    EXPECT_FALSE(SaveKeys::IsSoundOn(0));
    for (const int stored : {1, 2, -1, 100}) {
        EXPECT_TRUE(SaveKeys::IsSoundOn(stored)) << stored;
    }
}

}  // namespace
}  // namespace corvalen

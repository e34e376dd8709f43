// Tests of the saved-state key names and defaults, and of the integer encoding of booleans.
// Per-world and per-object names are plain concatenations, so a missing or extra separator shows here.
#include "economy/SaveKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace corvalen {
namespace {

// Compares the names, defaults, kinds and rules of the saved keys with literal values, so that a
// renamed key cannot silently lose a player's stored state. Single keys come from the functions of
// SaveKeys, and the flag helpers turn stored integers into booleans. The last test walks the full
// table built for a given number of stations and wagons, where a bought flag names the level key
// it depends on. A per-world name is the prefix, an underscore, the object's id if there is one,
// and the world, so id "3" in world 2 ends in "_32" with nothing between the two digits.
TEST(SaveKeysTest, IntegerKeysAreNamedAndDefaultedPerWorldAndObject) {
    struct Case {
        SaveKey<int> key;
        const char* name;
        int defaultValue;
    };
    for (const Case& c :
         {Case{SaveKeys::CurLvlPlayer(), "curLvlPlayer", 1}, Case{SaveKeys::CurLvlTicket(1), "curLvlTicket_1", 1},
          Case{SaveKeys::CurLvlTicket(2), "curLvlTicket_2", 1}, Case{SaveKeys::CurLvlSpeed(1), "curLvlSpeed_1", 1},
          Case{SaveKeys::CurLvlVagon(2), "curLvlVagon_2", 1}, Case{SaveKeys::CurLvlStation(1), "curLvlStation_1", 1},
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
        // These four keys store text, amounts of money included, so the defaults are strings such
        // as "12" and not numbers.
        SaveKey<std::string> key;
        const char* name;
        const char* defaultValue;
    };
    for (const Case& c :
         {Case{SaveKeys::CurMoney(), "curMoney", "12"}, Case{SaveKeys::CurMoneyEarn(), "curMoneyEarn", "0"},
          Case{SaveKeys::TimeWhenGameClose(), "TimeWhenGameClose", ""},
          Case{SaveKeys::PrefsCulture(), "PrefsCulture", ""}}) {
        EXPECT_EQ(c.key.name, c.name);
        EXPECT_EQ(c.key.defaultValue, c.defaultValue) << c.name;
    }
    const SaveKey<float> offline = SaveKeys::MaximumTimeOffline();
    EXPECT_EQ(offline.name, "MaximumTimeOffline");
    EXPECT_EQ(offline.defaultValue, 3600.0f);
    EXPECT_EQ(SaveKeys::SoundOn().name, "SoundOn");
    // Sound and vibration start on, while larger text and reduced motion start off.
    EXPECT_EQ(SaveKeys::SoundOn().defaultValue, 1);
    EXPECT_EQ(SaveKeys::VibrationOn().name, "VibrationOn");
    EXPECT_EQ(SaveKeys::VibrationOn().defaultValue, 1);
    EXPECT_EQ(SaveKeys::LargerText().name, "LargerText");
    EXPECT_EQ(SaveKeys::LargerText().defaultValue, 0);
    EXPECT_EQ(SaveKeys::ReducedMotion().name, "ReducedMotion");
    EXPECT_EQ(SaveKeys::ReducedMotion().defaultValue, 0);
    // Checked at compile time: a wrong kind for a value type stops the build before a test can
    // run.
    static_assert(SaveKey<float>::kind == SaveKind::Float && SaveKey<int>::kind == SaveKind::Integer &&
                  SaveKey<std::string>::kind == SaveKind::Text);
}

TEST(SaveKeysTest, OnlyAnExactOneReadsAsTrue) {
    EXPECT_EQ(SaveKeys::FlagValue(true), 1);
    EXPECT_EQ(SaveKeys::FlagValue(false), 0);
    EXPECT_TRUE(SaveKeys::IsFlagSet(1));
    // Other integers read as not set, even nonzero ones such as 2 that a plain conversion to bool
    // would accept.
    for (const int stored : {0, 2, -1, 100}) {
        EXPECT_FALSE(SaveKeys::IsFlagSet(stored)) << stored;
    }
}

// Sound follows the opposite rule from the flags: a stored 2 or -1 still counts as on, whereas
// IsFlagSet takes both as false.
TEST(SaveKeysTest, OnlyAnExactZeroSilencesTheSound) {
    EXPECT_FALSE(SaveKeys::IsSoundOn(0));
    for (const int stored : {1, 2, -1, 100}) {
        EXPECT_TRUE(SaveKeys::IsSoundOn(stored)) << stored;
    }
}

TEST(SaveKeysTest, OnlyAnExactOneSwitchesAnAccessSettingOn) {
    EXPECT_TRUE(SaveKeys::IsSwitchOn(1));
    for (const int stored : {0, 2, -1}) {
        EXPECT_FALSE(SaveKeys::IsSwitchOn(stored)) << stored;
    }
}

TEST(SaveKeysTest, TheTableHoldsEveryKeyOnceWithItsKindDefaultAndRule) {
    // The argument gives three stations and two wagons, and the table repeats their flags for both
    // worlds.
    const std::vector<SavedKey> table = SaveKeys::Table({3, 2});
    // Eleven shared keys and this machine's web address; per world four levels, three station flags and two wagon
    // flags.
    ASSERT_EQ(table.size(), 12u + 2u * (4u + 3u + 2u));
    std::set<std::string> names;
    for (const SavedKey& key : table) {
        // insert reports false in second when the name is already there, which makes a duplicate
        // key fail here.
        EXPECT_TRUE(names.insert(key.name).second) << key.name;
        // The variant's alternatives must stand in the same order as the SaveKind values.
        // Reordering one without the other breaks this equality.
        EXPECT_EQ(key.defaultValue.index(), static_cast<std::size_t>(key.kind)) << key.name;
        if (key.world != 0) {
            // World 0 marks a key shared by all worlds. For the others the last character is the
            // world's digit, which holds as long as worlds have one digit.
            EXPECT_EQ(key.name.back(), static_cast<char>('0' + key.world)) << key.name;
        }
    }
    // Returns a copy of the named row. A missing name records a failure and yields an empty row,
    // so the remaining checks still run; a fatal assertion could not be used in a function that
    // returns a value.
    auto row = [&table](const std::string& name) {
        for (const SavedKey& key : table) {
            if (key.name == name) {
                return key;
            }
        }
        ADD_FAILURE() << name << " is not in the table";
        return SavedKey{};
    };
    EXPECT_EQ(row("curLvlPlayer").rule, SaveRule::PlayerLevel);
    EXPECT_EQ(row("curLvlPlayer").world, 0);
    // Variants are equal only if both the alternative and the value match, so the string is built
    // explicitly to select text.
    EXPECT_EQ(row("curMoney").defaultValue, SavedKey::Value(std::string("12")));
    EXPECT_EQ(row("curMoney").rule, SaveRule::Amount);
    EXPECT_EQ(row("MaximumTimeOffline").defaultValue, SavedKey::Value(3600.0f));
    EXPECT_EQ(row("LastWorld").rule, SaveRule::World);
    EXPECT_EQ(row("WebAddress").rule, SaveRule::Address);
    EXPECT_EQ(row("WebAddress").defaultValue, SavedKey::Value(std::string()));
    EXPECT_TRUE(row("WebAddress").machine);
    // Exactly one row is tied to the machine, the web address checked above.
    EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const SavedKey& key) { return key.machine; }), 1);
    for (const char* name : {"SoundOn", "VibrationOn", "LargerText", "ReducedMotion"}) {
        EXPECT_EQ(row(name).rule, SaveRule::OnOff) << name;
        EXPECT_EQ(row(name).kind, SaveKind::Integer) << name;
    }
    EXPECT_EQ(row("VibrationOn").defaultValue, SavedKey::Value(std::int32_t{1}));
    EXPECT_EQ(row("LargerText").defaultValue, SavedKey::Value(std::int32_t{0}));
    EXPECT_EQ(row("curLvlTicket_2").rule, SaveRule::PanelLevel);
    EXPECT_EQ(row("curLvlTicket_2").world, 2);
    EXPECT_EQ(row("curLvlStation_1").rule, SaveRule::StationLevel);
    const SavedKey station = row("IsBuyedStation_32");
    EXPECT_EQ(station.rule, SaveRule::StationFlag);
    EXPECT_EQ(station.levelKey, "curLvlStation_2");
    // The index counts from 0, so station "3" has index 2, and its flag depends on the station
    // level of the same world.
    EXPECT_EQ(station.index, 2u);
    EXPECT_EQ(station.world, 2);
    const SavedKey wagon = row("IsBuyedVagon_21");
    EXPECT_EQ(wagon.rule, SaveRule::VagonFlag);
    EXPECT_EQ(wagon.levelKey, "curLvlVagon_1");
    EXPECT_EQ(wagon.index, 1u);
    // Follows the flag's levelKey back to the row of the level that decides it.
    EXPECT_EQ(SaveKeys::LevelRowOf(wagon).name, "curLvlVagon_1");
    EXPECT_EQ(SaveKeys::LevelRowOf(wagon).rule, SaveRule::VagonLevel);
    // The table was built for two wagons, so a third one must have no row.
    EXPECT_EQ(names.count("IsBuyedVagon_31"), 0u);
}

}  // namespace
}  // namespace corvalen

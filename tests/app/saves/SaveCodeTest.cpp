// Save codes: every game comes back exactly, the longest game the table can hold stays short enough for a QR code
// a phone reads, every damaged code is refused, and a code of an older, smaller table still reads.
#include "app/saves/SaveCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "app/saves/SaveFileCheck.h"
#include "app/saves/SaveTransfer.h"
#include "economy/SaveKeys.h"
#include "economy/SavedStateCheck.h"
#include "economy/SavedText.h"
#include "economy/text/NumberText.h"
#include "platform/locale/Culture.h"
#include "platform/locale/DateTime.h"

namespace corvalen::app {
namespace {

using Entry = SaveCode::Entry;

std::vector<SavedKey> Table() { return SaveKeys::Table(SaveFileCheck::SceneLine()); }

// Turns a game into sorted "key=value" texts, so that two games compare whole and a mismatch
// prints readably. The letter before each value marks its type: the integer 1 becomes "i1" and the
// text "1" becomes "t1", so a value that came back as another type does not pass as equal.
std::vector<std::string> Texts(const std::vector<Entry>& entries) {
    std::vector<std::string> texts;
    for (const Entry& entry : entries) {
        std::string value;
        if (const auto* integer = std::get_if<std::int32_t>(&entry.value)) {
            value = "i" + std::to_string(*integer);
        } else if (const auto* real = std::get_if<float>(&entry.value)) {
            // Floats compare by their bits, because comparing by value would hide or invent
            // differences: NaN is unequal to itself, and -0.0f equals 0.0f. As bits, -0.0f gives
            // "f2147483648" and 0.0f gives "f0".
            std::uint32_t bits = 0;
            std::memcpy(&bits, real, sizeof bits);
            value = "f" + std::to_string(bits);
        } else {
            value = "t" + std::get<std::string>(entry.value);
        }
        texts.push_back(entry.key + "=" + value);
    }
    // Entries need not come back in the order the test listed them, so both sides are sorted
    // before they are compared.
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Every key of the table at the largest value the game writes or takes: every station and wagon bought in both
// worlds, the highest levels, the longest money and date texts of any culture, the longest culture name.
std::vector<Entry> Fullest() {
    // The texts are written in the culture the save records: the one whose texts are longest.
    std::string money;
    std::string closed;
    std::string culture;
    const platform::DateTime late = *platform::DateTime::FromFields(2099, 12, 28, 23, 59, 58);
    for (const std::string_view name : platform::Culture::Names()) {
        const platform::Culture& c = *platform::Culture::Find(name);
        const std::string m = NumberText::Format(DBL_MAX, c);
        const std::string d = SavedText::FormatDateTime(late, c);
        // The three lengths are summed and taken from one culture together. Picking the longest of
        // each separately could mix cultures into a save no single culture would write. On a tie
        // the earlier culture stays.
        if (m.size() + d.size() + name.size() > money.size() + closed.size() + culture.size()) {
            money = m;
            closed = d;
            culture = std::string(name);
        }
    }
    std::vector<Entry> entries;
    // Walking the table rather than a fixed list means that a newly added key joins the length
    // limit by itself. A new rule needs its own case here, since without one its entry would keep
    // the default value of the variant.
    for (const SavedKey& key : Table()) {
        Entry entry{key.name, {}};
        switch (key.rule) {
            case SaveRule::PlayerLevel:
                entry.value = std::int32_t{SavedStateCheck::HighestPlayerLevel};
                break;
            case SaveRule::PanelLevel:
                entry.value = std::int32_t{SavedStateCheck::HighestPanelLevel};
                break;
            case SaveRule::VagonLevel:
                entry.value = std::int32_t{SaveFileCheck::SceneLine().wagons};
                break;
            case SaveRule::StationLevel:
                entry.value = std::int32_t{SaveFileCheck::SceneLine().stations};
                break;
            case SaveRule::World:
                entry.value = std::int32_t{SaveKeys::Worlds};
                break;
            case SaveRule::OnOff:
                entry.value = std::int32_t{1};
                break;
            case SaveRule::StationFlag:
                // The flag is worked out for the same station count that the StationLevel case
                // stores, so flags and level describe one state. A plain 1 for each flag would not
                // be tied to that level.
                entry.value =
                    SaveKeys::FlagValue(SavedStateCheck::StationBought(key.index, SaveFileCheck::SceneLine().stations));
                break;
            case SaveRule::VagonFlag:
                // As with the stations, the flag follows from the wagon count stored as the level.
                entry.value =
                    SaveKeys::FlagValue(SavedStateCheck::VagonBought(key.index, SaveFileCheck::SceneLine().wagons));
                break;
            case SaveRule::Amount:
                entry.value = money;
                break;
            case SaveRule::CloseTime:
                entry.value = closed;
                break;
            case SaveRule::CultureName:
                entry.value = culture;
                break;
            case SaveRule::Seconds:
                entry.value = FLT_MAX;
                break;
            case SaveRule::Address:
                // Continues the loop over the keys, so the push_back below is skipped and the key
                // stays absent.
                continue;  // this machine's, never in a save
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

TEST(SaveCodeTest, EveryKindOfValueAndEveryAbsentKeyComesBackExactly) {
    // The games hold edge values on purpose, also ones no real game would save, since the code has
    // to carry bytes without judging them. The lowest integer is written as -2147483647 - 1
    // because 2147483648 does not fit an int. An empty text is listed as a value of its own: it
    // must come back as present and empty, not as absent.
    const std::vector<std::vector<Entry>> games = {
        {},
        {{"curLvlPlayer", std::int32_t{1}}},
        {{"curLvlPlayer", std::int32_t{-2147483647 - 1}},
         {"curMoney", std::string("1,5E+12")},
         {"TimeWhenGameClose", std::string("")},
         {"MaximumTimeOffline", -0.0f},
         {"PrefsCulture", std::string("de-DE")},
         {"IsBuyedStation_101", std::int32_t{2147483647}},
         {"IsBuyedVagon_172", std::int32_t{1}}},
        {{"MaximumTimeOffline", std::numeric_limits<float>::quiet_NaN()},
         {"curMoneyEarn", std::string("\xC3\xA9t\xC3\xA9 \x01 \"quoted\"")}},
        Fullest(),
    };
    for (const std::vector<Entry>& game : games) {
        const std::string code = SaveCode::Write(game, Table());
        // Writing and reading must use the same table here; the tests with a smaller table cover
        // the case where they differ.
        const SaveCode::Parsed back = SaveCode::Read(code, Table());
        ASSERT_TRUE(back.Ok()) << back.error;
        EXPECT_EQ(Texts(back.entries), Texts(game)) << code;
        // Letters, digits, "-" and "_" only, so a code can stand in a web address without
        // escaping. npos means that no other character was found.
        EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos)
            << code;
    }
}

TEST(SaveCodeTest, TheFullestGameTheGameTakesFitsInSixHundredCharacters) {
    const std::vector<Entry> full = Fullest();
    // Without this check the length below could be measured on a game that an import would refuse,
    // and the limit would prove nothing about real saves.
    ASSERT_EQ(SaveFileCheck::Problem(full, platform::Culture::Invariant()), "");
    const std::string code = SaveCode::Write(full, Table());
    EXPECT_LE(code.size(), 600u) << code;
    // A new game's code is a handful of characters: a store holds only what the game has written.
    const std::string fresh =
        SaveCode::Write({{"curLvlPlayer", std::int32_t{1}}, {"curMoney", std::string("12")}}, Table());
    EXPECT_LE(fresh.size(), 32u) << fresh;
    // Printed on success too, so the distance to the limits can be seen before a growing table
    // reaches them.
    std::printf("save code: %zu characters for the fullest game, %zu for a new one\n", code.size(), fresh.size());
}

TEST(SaveCodeTest, ADamagedCodeIsRefusedWithItsReason) {
    const std::vector<Entry> game = {{"curLvlPlayer", std::int32_t{25}},
                                     {"curMoney", std::string("98765.5")},
                                     {"curLvlTicket_2", std::int32_t{4}},
                                     {"IsBuyedVagon_12", std::int32_t{1}}};
    // The undamaged code that the cases below alter. Its game mixes small numbers, a text and a
    // flag.
    const std::string good = SaveCode::Write(game, Table());
    struct Case {
        std::string name;
        std::string code;
        std::string reason;
    };
    // Positions in the reasons count from 1: five characters kept and then "/" puts it at
    // character 6. Seal wraps chosen bytes as a code, so that these cases fail for their content
    // and not for a damaged wrapping. Bytes holding a zero need an explicit count, as a plain
    // literal would end there. The too long case uses only "A", a valid character, so its length
    // is the only thing to object to.
    std::vector<Case> cases = {
        {"empty", "  \n", "is empty"},
        {"padding", good + "==", "\"=\" (a code has no padding)"},
        {"foreign alphabet +", "+" + good.substr(1), "\"+\" at character 1"},
        {"foreign alphabet /", good.substr(0, 5) + "/" + good.substr(6), "\"/\" at character 6"},
        {"a blank inside", good.substr(0, 4) + " " + good.substr(4), "a byte 32 at character 5"},
        {"non-ASCII", good + "\xC3\xA9", "a byte 195"},
        {"another version", SaveCode::Seal(std::string(1, '\x02') + std::string(1, '\0')), "format 2"},
        {"no version", SaveCode::Seal(std::string(1, '\0')), "no valid format number"},
        {"more keys than known", SaveCode::Seal(std::string("\x01\x7F", 2)), "keys this version does not know"},
        {"a value past the end", SaveCode::Seal(std::string("\x01\x02\x03", 3)), "does not end where the code does"},
        {"too long", std::string(SaveCode::MaxCharacters + 1, 'A'), "longer than any save code"},
    };
    // Every character changed to every other of the alphabet, and the code cut at every length.
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // With 64 characters in the alphabet, each position gives 63 changed codes. Their reason is
    // left empty because only the refusal matters: searching for an empty text finds it at 0, so
    // the check on the reason passes for whatever message comes.
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (const char other : alphabet) {
            if (other != good[at]) {
                std::string changed = good;
                changed[at] = other;
                cases.push_back({"character " + std::to_string(at + 1) + " as " + other, changed, ""});
            }
        }
    }
    // Starts at 1 because the empty code has its own case above, and stops before the full length,
    // which would be the good code itself.
    for (std::size_t length = 1; length < good.size(); ++length) {
        cases.push_back({"cut to " + std::to_string(length), good.substr(0, length), ""});
    }
    for (const Case& c : cases) {
        const SaveCode::Parsed parsed = SaveCode::Read(c.code, Table());
        EXPECT_FALSE(parsed.Ok()) << c.name;
        // A refused code must hand over no entries at all, so that a caller cannot pick up part of
        // a game.
        EXPECT_TRUE(parsed.entries.empty()) << c.name;
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.name << ": " << parsed.error;
        // The reason has to stay on one line.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << c.name;
    }
}

TEST(SaveCodeTest, ACodeOfASmallerTableReadsItsMissingKeysAsAbsent) {
    // The table as an earlier build had it: the last shared key and world 2's last wagon not yet there.
    std::vector<SavedKey> earlier = Table();
    const std::string lastShared = "ReducedMotion";
    const std::string lastWagon = SaveKeys::IsBuyedVagon("17", 2).name;
    earlier.erase(std::remove_if(earlier.begin(), earlier.end(),
                                 [&](const SavedKey& key) { return key.name == lastShared || key.name == lastWagon; }),
                  earlier.end());
    // Guards the test itself: if either name were no longer in the table, nothing would be removed
    // for it and the two tables would differ less than the test assumes.
    ASSERT_EQ(earlier.size() + 2, Table().size());
    const std::vector<Entry> game = {{"curLvlPlayer", std::int32_t{25}},
                                     {"LargerText", std::int32_t{1}},
                                     {"curLvlVagon_2", std::int32_t{17}},
                                     {"IsBuyedVagon_162", std::int32_t{1}}};
    // Written with the smaller table and read with the full one. The two keys it lacks must not
    // turn up with a made-up value such as 0, which the comparison below would show as an extra
    // entry.
    const SaveCode::Parsed now = SaveCode::Read(SaveCode::Write(game, earlier), Table());
    ASSERT_TRUE(now.Ok()) << now.error;
    EXPECT_EQ(Texts(now.entries), Texts(game));
    // The other way the newer code is refused rather than read without the keys it holds.
    const std::vector<Entry> newer = {{lastShared, std::int32_t{1}}};
    // Here the writer knows ReducedMotion and the reader does not.
    const SaveCode::Parsed old = SaveCode::Read(SaveCode::Write(newer, Table()), earlier);
    EXPECT_NE(old.error.find("written by a newer version"), std::string::npos) << old.error;
}

TEST(SaveCodeTest, ACodeWrittenOnceReadsTheSameGameInEveryLaterBuild) {
    // Written by the first build of codes; as long as the table only grows at its sections' ends, it stays this game.
    const std::vector<Entry> game = {{"curLvlPlayer", std::int32_t{25}},   {"curMoney", std::string("98765.5")},
                                     {"MaximumTimeOffline", 7200.0f},      {"PrefsCulture", std::string("de-DE")},
                                     {"curLvlTicket_2", std::int32_t{4}},  {"curLvlVagon_2", std::int32_t{2}},
                                     {"IsBuyedVagon_12", std::int32_t{1}}, {"IsBuyedStation_11", std::int32_t{1}}};
    // Keep this text as it is and do not write it anew with the current code. The round trips
    // above still pass when writing and reading change together; only a fixed text shows that
    // codes people already hold have stopped reading.
    const SaveCode::Parsed read = SaveCode::Read("AQYzCDk4NzY1LjUAAAEAAOFFBmRlLURFAAEDAAMJAAUAAQNVW5CV", Table());
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(Texts(read.entries), Texts(game));
}

TEST(SaveCodeTest, ACodeImportsOnlyWhatTheFileImportWouldTake) {
    // The code carries the bytes; the import's own check judges them, as it judges a file.
    const std::vector<Entry> unloadable = {{"curLvlPlayer", std::int32_t{0}}};
    std::vector<Entry> entries;
    std::string error;
    EXPECT_FALSE(
        SaveTransfer::ReadCode(SaveCode::Write(unloadable, Table()), platform::Culture::Invariant(), entries, error));
    EXPECT_NE(error.find("does not hold a save the game can load: curLvlPlayer"), std::string::npos) << error;
    const std::vector<Entry> fine = {{"curLvlPlayer", std::int32_t{3}}, {"curMoney", std::string("40")}};
    // The same entries and error are used again after the refusal, so the comparison below also
    // shows that nothing of the refused game is left in the result.
    ASSERT_TRUE(SaveTransfer::ReadCode(SaveCode::Write(fine, Table()), platform::Culture::Invariant(), entries, error))
        << error;
    EXPECT_EQ(Texts(entries), Texts(fine));
}

}  // namespace
}  // namespace corvalen::app

// Every rule of the table of stored keys, checked in one place for the load and the import alike. Corrections
// change only what is loaded; the owners' next save writes the corrected values, so nothing here writes.
#include "economy/SavedStateCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "economy/SavedText.h"
#include "economy/text/NumberText.h"
#include "platform/base/Log.h"
#include "platform/base/QuotedText.h"
#include "platform/base/TextTools.h"
#include "progress/WorldTable.h"
#include "train/StationsController.h"
#include "train/TrainController.h"

namespace corvalen {

namespace {

using Value = SavedStateCheck::Value;
using Finding = SavedStateCheck::Finding;

// The size is capped before it is narrowed; a larger one could otherwise turn into a negative
// count and spoil the level bounds made from it.
int CountOf(std::size_t size) {
    return static_cast<int>(std::min<std::size_t>(size, static_cast<std::size_t>(std::numeric_limits<int>::max())));
}

// This depends on the order of the alternatives in Value: integer first, float second, text last.
// Reordering them there would make each kind test here wrong.
SaveKind KindOf(const Value& value) {
    return value.index() == 0 ? SaveKind::Integer : value.index() == 1 ? SaveKind::Float : SaveKind::Text;
}

const char* KindName(SaveKind kind) {
    switch (kind) {
        case SaveKind::Integer:
            return "an integer";
        case SaveKind::Float:
            return "a float";
        case SaveKind::Text:
            break;
    }
    return "a text";
}

Finding Taken(const Value& value) { return {{}, value}; }

Finding Corrected(std::string problem, Value used) { return {std::move(problem), std::move(used)}; }

// Another key's value as a load reads it: the stored one when it has the key's kind, else the default.
template <typename T>
T OtherOf(const SavedStateCheck::Lookup& others, const std::string& name, T fallback) {
    // A value of another kind gives the fallback instead of an exception, which matches how a
    // typed read of the store treats it.
    const std::optional<Value> found = others(name);
    if (found.has_value()) {
        if (const T* value = std::get_if<T>(&*found)) {
            return *value;
        }
    }
    return fallback;
}

std::string RecordedCulture(const SavedStateCheck::Lookup& others) {
    return OtherOf<std::string>(others, SaveKeys::PrefsCulture().name, SaveKeys::PrefsCulture().defaultValue);
}

// The player level as a load takes it, which opens a world or not.
int PlayerLevelIn(const SavedStateCheck::Lookup& others, const SavedStateCheck::Bounds& bounds) {
    // The level goes through its own check first, so a stored level above the maximum counts as
    // the maximum here. The player key has world 0, and OpeningLevel must not give more than 1 for
    // it, or CheckLevel would call back into this function without end.
    const SavedKey player = SaveKeys::Row(SaveKeys::CurLvlPlayer(), SaveRule::PlayerLevel);
    const Finding found =
        SavedStateCheck::Check(player, others(player.name), others, bounds, platform::Culture::Invariant());
    return std::get<std::int32_t>(found.used);
}

// The text starts with "but" because the callers put "holds N, " in front of it.
std::string WorldClosed(int world, int player) {
    return "but " + SaveKeys::CurLvlPlayer().name + " is " + std::to_string(player) + " and world " +
           std::to_string(world) + " opens at " + std::to_string(WorldTable::OpeningLevel(world));
}

// An absent highest means there is no upper limit, as when the bounds carry no count for the line.
struct Range {
    int lowest = 1;
    std::optional<int> highest;
};

Range LevelRange(SaveRule rule, const SavedStateCheck::Bounds& bounds) {
    switch (rule) {
        case SaveRule::PlayerLevel:
            return {1, SavedStateCheck::HighestPlayerLevel};
        case SaveRule::PanelLevel:
            return {1, SavedStateCheck::HighestPanelLevel};
        case SaveRule::VagonLevel:
            // A train without wagons still has level 1, which buys nothing.
            return {1, bounds.wagons ? std::optional<int>(std::max(1, *bounds.wagons)) : std::nullopt};
        // The same floor applies here: a count of 0 gives the range 1..1, where a plain count
        // would give 1..0, which no level can meet.
        case SaveRule::StationLevel:
            return {1, bounds.stations ? std::optional<int>(std::max(1, *bounds.stations)) : std::nullopt};
        case SaveRule::World:
        case SaveRule::OnOff:
        case SaveRule::StationFlag:
        case SaveRule::VagonFlag:
        case SaveRule::Amount:
        case SaveRule::CloseTime:
        case SaveRule::CultureName:
        case SaveRule::Seconds:
        case SaveRule::Address:
            break;
    }
    return {1, std::nullopt};
}

// The closed world is tested before the range, so a level in a world not yet reached drops to the
// lowest instead of to the nearest bound. With an opening level of 10 and a player level of 3, a
// stored 5 becomes 1, and so does a stored 500.
Finding CheckLevel(const SavedKey& key, std::int32_t stored, const SavedStateCheck::Lookup& others,
                   const SavedStateCheck::Bounds& bounds) {
    const Range range = LevelRange(key.rule, bounds);
    const int opens = WorldTable::OpeningLevel(key.world);
    // A level already at its lowest skips the player lookup, since the correction would not change
    // it.
    if (opens > 1 && stored != range.lowest) {
        const int player = PlayerLevelIn(others, bounds);
        if (player < opens) {
            return Corrected("holds " + std::to_string(stored) + ", " + WorldClosed(key.world, player), range.lowest);
        }
    }
    if (stored < range.lowest) {
        return Corrected("holds " + std::to_string(stored) + ", below its minimum " + std::to_string(range.lowest),
                         range.lowest);
    }
    // With four wagons a stored wagon level of 9 becomes 4; without a known count it passes as it
    // is.
    if (range.highest.has_value() && stored > *range.highest) {
        return Corrected("holds " + std::to_string(stored) + ", above its maximum " + std::to_string(*range.highest),
                         *range.highest);
    }
    return Taken(stored);
}

// A value out of range takes the key's default, not the nearest bound as a level does: a stored 7
// reads as 1 for SoundOn but as 0 for LargerText.
Finding CheckChoice(const SavedKey& key, std::int32_t stored, const SavedStateCheck::Lookup& others,
                    const SavedStateCheck::Bounds& bounds) {
    const Value fallback = key.defaultValue;
    const int lowest = key.rule == SaveRule::World ? 1 : 0;
    const int highest = key.rule == SaveRule::World ? SaveKeys::Worlds : 1;
    if (stored < lowest || stored > highest) {
        return Corrected(
            "holds " + std::to_string(stored) + ", outside " + std::to_string(lowest) + ".." + std::to_string(highest),
            fallback);
    }
    // The world asked about is the stored value, because LastWorld itself belongs to no single
    // world. The range test above has to come first, so that only numbers within the world count
    // reach OpeningLevel.
    if (key.rule == SaveRule::World && WorldTable::OpeningLevel(stored) > 1) {
        const int player = PlayerLevelIn(others, bounds);
        if (player < WorldTable::OpeningLevel(stored)) {
            return Corrected("holds " + std::to_string(stored) + ", " + WorldClosed(stored, player), fallback);
        }
    }
    return Taken(stored);
}

// The level decides and the flag merely has to agree with it, so this works out the flag from the
// level and compares. The level is itself checked first: a stored station level of 9 on a line of
// 5 counts as 5, and the flags then follow the 5.
Finding CheckFlag(const SavedKey& key, const std::optional<Value>& stored, const SavedStateCheck::Lookup& others,
                  const SavedStateCheck::Bounds& bounds) {
    const SavedKey levelKey = SaveKeys::LevelRowOf(key);
    const int level = std::get<std::int32_t>(
        SavedStateCheck::Check(levelKey, others(levelKey.name), others, bounds, platform::Culture::Invariant()).used);
    const bool station = key.rule == SaveRule::StationFlag;
    const bool bought =
        station ? SavedStateCheck::StationBought(key.index, level) : SavedStateCheck::VagonBought(key.index, level);
    const std::int32_t used = SaveKeys::FlagValue(bought);
    const std::string why = "but " + key.levelKey + " is " + std::to_string(level);
    // A missing flag is a problem only if the level says the item is bought. Otherwise it quietly
    // reads as 0, the normal state of an item nobody has paid for yet.
    if (!stored.has_value()) {
        // The first station is the game's gift, so a new game never writes its key before the first save.
        const bool given = station && key.index == 0;
        if (bought && !given) {
            return Corrected("is missing, " + why, used);
        }
        return Taken(used);
    }
    // Check has already turned values of another kind into absent ones, so this get finds an
    // integer. Since the expected value is 0 or 1, any other number is corrected at every level.
    const std::int32_t value = std::get<std::int32_t>(*stored);
    if (value != used) {
        return Corrected("holds " + std::to_string(value) + ", " + why, used);
    }
    return Taken(value);
}

Finding CheckAddress(const std::string& stored) {
    if (SavedStateCheck::IsWebAddress(stored) || stored.empty()) {
        return Taken(stored);
    }
    return Corrected("holds " + SavedStateCheck::Shown(stored) + ", which is not an http:// or https:// address",
                     std::string());
}

Finding CheckCloseTime(const std::string& stored, const SavedStateCheck::Lookup& others,
                       const platform::Culture& current) {
    if (stored.size() < SavedText::ShortestCloseTime) {
        return Taken(stored);  // no close time, as the game reads it
    }
    // One culture that can read the text is enough. The parsed time is dropped and the text passed
    // on unchanged, so whoever uses the close time has to parse it again.
    for (const platform::Culture* culture : SavedText::ReadingCultures(RecordedCulture(others), current)) {
        if (SavedText::ParseDateTime(stored, *culture)) {
            return Taken(stored);
        }
    }
    return Corrected("holds " + SavedStateCheck::Shown(stored) + ", which is not a date and time", std::string());
}

Finding CheckCulture(const std::string& stored) {
    if (stored.empty() || platform::Culture::Find(stored) != nullptr) {
        return Taken(stored);
    }
    return Corrected("holds " + SavedStateCheck::Shown(stored) + ", not one of " + platform::Culture::NamesList(),
                     std::string());
}

Finding CheckSeconds(const SavedKey& key, float stored) {
    // The finite test turns away both infinities and the value that is no number; zero is accepted
    // and means that no absence earns.
    if (std::isfinite(stored) && stored >= 0.0f) {
        return Taken(stored);
    }
    const std::string held = std::isnan(stored)
                                 ? "holds no number"
                                 : "holds " + NumberText::Format(stored, platform::Culture::Invariant());
    return Corrected(held + ", but it is a number of seconds of at least 0", key.defaultValue);
}

// For an amount the number comes from finding.amount, because used holds the text and not the
// value read from it.
std::string UsedText(const SavedKey& key, const Finding& finding) {
    if (key.rule == SaveRule::Amount) {
        return NumberText::Format(finding.amount, platform::Culture::Invariant());
    }
    if (const auto* integer = std::get_if<std::int32_t>(&finding.used)) {
        return std::to_string(*integer);
    }
    if (const auto* real = std::get_if<float>(&finding.used)) {
        return NumberText::Format(*real, platform::Culture::Invariant());
    }
    return SavedStateCheck::Shown(std::get<std::string>(finding.used));
}

// Comparing bits instead of values lets Stored recognise a float that is no number, which never
// equals itself under ==. Copying the bytes is the well-defined way to get at them.
std::uint32_t BitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

// A count is set only while its controller exists. A level loaded before that is checked against
// its minimum alone, so its upper limit holds only if the stations or wagons are in place first.
SavedStateCheck::Bounds SavedStateCheck::SceneBounds() {
    Bounds bounds;
    if (StationsController::Instance != nullptr) {
        bounds.stations = CountOf(StationsController::Instance->allStation.size());
    }
    if (TrainController::Instance != nullptr) {
        bounds.wagons = CountOf(TrainController::Instance->allVagons.size());
    }
    return bounds;
}

// Both counts are set here, so a check with these bounds gives the same result whether or not a
// scene is running.
SavedStateCheck::Bounds SavedStateCheck::Of(const SaveKeys::Line& line) { return {line.stations, line.wagons}; }

SavedStateCheck::Finding SavedStateCheck::Check(const SavedKey& key, const std::optional<Value>& stored,
                                                const Lookup& others, const Bounds& bounds,
                                                const platform::Culture& current) {
    // This test is what makes each std::get below valid, as past it the value has the key's kind.
    // The inner call passes no value and so cannot come back into this branch, and its own problem
    // text is replaced by the one about the kind.
    if (stored.has_value() && KindOf(*stored) != key.kind) {
        // A reader of another kind finds nothing under the key and takes what it takes for an absent one.
        Finding absent = Check(key, std::nullopt, others, bounds, current);
        absent.problem =
            std::string("is ") + KindName(KindOf(*stored)) + ", but the game keeps it as " + KindName(key.kind);
        return absent;
    }
    switch (key.rule) {
        case SaveRule::PlayerLevel:
        case SaveRule::PanelLevel:
        case SaveRule::VagonLevel:
        case SaveRule::StationLevel:
            // An absent value is checked as its default, so defaults have to satisfy their own
            // rules or a new game would report problems.
            return CheckLevel(key, std::get<std::int32_t>(stored.value_or(key.defaultValue)), others, bounds);
        case SaveRule::World:
        case SaveRule::OnOff:
            return CheckChoice(key, std::get<std::int32_t>(stored.value_or(key.defaultValue)), others, bounds);
        case SaveRule::StationFlag:
        case SaveRule::VagonFlag:
            // The flag check gets the optional itself, not the default in its place, because a
            // missing flag may have to read as 1 when the level says so.
            return CheckFlag(key, stored, others, bounds);
        case SaveRule::Amount: {
            // The culture comes from the store next to the amount, as the same digits and
            // separators can mean another number elsewhere.
            return Amount(std::get<std::string>(stored.value_or(key.defaultValue)), RecordedCulture(others), current);
        }
        case SaveRule::CloseTime:
            return CheckCloseTime(std::get<std::string>(stored.value_or(key.defaultValue)), others, current);
        case SaveRule::CultureName:
            return CheckCulture(std::get<std::string>(stored.value_or(key.defaultValue)));
        case SaveRule::Seconds:
            return CheckSeconds(key, std::get<float>(stored.value_or(key.defaultValue)));
        case SaveRule::Address:
            return CheckAddress(std::get<std::string>(stored.value_or(key.defaultValue)));
    }
    return Taken(stored.value_or(key.defaultValue));
}

std::optional<SavedStateCheck::Value> SavedStateCheck::Stored(const platform::Preferences& prefs,
                                                              std::string_view name) {
    if (!prefs.HasKey(name)) {
        return std::nullopt;
    }
    // A reader of another kind gets its default, so two different defaults tell the kinds apart.
    const int integer = prefs.GetInt(name, 0);
    // Two equal answers mean the store really holds an integer: a stored 0 gives 0 and 0. A stored
    // text gives 0 and 1 here, then 0 and 1 again as a float, and so falls through to GetString.
    if (integer == prefs.GetInt(name, 1)) {
        return static_cast<std::int32_t>(integer);
    }
    const float real = prefs.GetFloat(name, 0.0f);
    if (BitsOf(real) == BitsOf(prefs.GetFloat(name, 1.0f))) {
        return real;
    }
    return prefs.GetString(name);
}

// Other keys are looked up in the same store, but the bounds come from the running scene. The
// correction is not written back, so a bad value is reported again at each reporting load until
// its owner saves.
SavedStateCheck::Finding SavedStateCheck::Load(const platform::Preferences& prefs, const SavedKey& key,
                                               const platform::Culture& current, bool report) {
    const Lookup others = [&prefs](const std::string& name) { return Stored(prefs, name); };
    Finding finding = Check(key, Stored(prefs, key.name), others, SceneBounds(), current);
    if (!finding.Ok() && report) {
        Report(key, finding);
    }
    return finding;
}

// The invariant culture is only a placeholder argument here, as the level rules never look at it.
int SavedStateCheck::LoadLevel(const platform::Preferences& prefs, const SaveKey<int>& key, SaveRule rule,
                               bool report) {
    return std::get<std::int32_t>(Load(prefs, SaveKeys::Row(key, rule), platform::Culture::Invariant(), report).used);
}

int SavedStateCheck::LoadChoice(const platform::Preferences& prefs, const SaveKey<int>& key, SaveRule rule) {
    return std::get<std::int32_t>(Load(prefs, SaveKeys::Row(key, rule), platform::Culture::Invariant(), true).used);
}

float SavedStateCheck::LoadSeconds(const platform::Preferences& prefs, const SaveKey<float>& key) {
    return std::get<float>(
        Load(prefs, SaveKeys::Row(key, SaveRule::Seconds), platform::Culture::Invariant(), true).used);
}

// The finding is dropped, so the call serves only to report a bad name. RecordedCulture reads the
// stored name itself and does not see the correction.
void SavedStateCheck::LoadCulture(const platform::Preferences& prefs) {
    Load(prefs, SaveKeys::Row(SaveKeys::PrefsCulture(), SaveRule::CultureName), platform::Culture::Invariant(), true);
}

// The sign is tested before the cast, because a negative level would become a huge unsigned number
// and mark every station as bought. Level 3 covers places 0, 1 and 2.
bool SavedStateCheck::StationBought(std::size_t index, int stationLevel) {
    return stationLevel > 0 && index < static_cast<std::size_t>(stationLevel);
}

// Level 1 buys nothing, so the count is one less than the level: level 3 covers places 0 and 1.
// The test for more than 1 also keeps the subtraction from going negative before the cast.
bool SavedStateCheck::VagonBought(std::size_t index, int vagonLevel) {
    return vagonLevel > 1 && index < static_cast<std::size_t>(vagonLevel - 1);
}

// The row must come from FlagRow, since the check needs its level key and place; a plain Row
// leaves both unset.
bool SavedStateCheck::LoadFlag(const platform::Preferences& prefs, const SavedKey& flag) {
    return SaveKeys::IsFlagSet(std::get<std::int32_t>(Load(prefs, flag, platform::Culture::Invariant(), true).used));
}

// On success used keeps the stored text and amount carries the number read from it. On a problem
// used becomes "0".
SavedStateCheck::Finding SavedStateCheck::Amount(std::string_view stored, std::string_view recordedCulture,
                                                 const platform::Culture& current) {
    Finding finding{{}, std::string(stored)};
    // The first culture that can read the text settles the result, even when the amount is then
    // turned down; later ones are tried only if the parse fails. The order of the cultures
    // therefore matters.
    for (const platform::Culture* culture : SavedText::ReadingCultures(recordedCulture, current)) {
        const std::optional<double> read = NumberText::Parse(stored, *culture);
        if (!read.has_value()) {
            continue;
        }
        // Earlier versions wrote the largest balances as 15 digits that lie just past the largest double;
        // that text still means the largest balance, not a damaged one.
        if (*read == std::numeric_limits<double>::infinity() &&
            platform::TextTools::Trim(stored) == "1" + culture->decimalSeparator + "79769313486232E+308") {
            // This has to come before the finite test, which would refuse the infinity. Any other
            // text that reads as infinity goes on to be refused there.
            finding.amount = std::numeric_limits<double>::max();
            return finding;
        }
        // The finite test stands before the sign test because a value that is no number is not
        // below 0 either and would pass as an amount.
        if (!std::isfinite(*read)) {
            finding.problem = "holds " + Shown(stored) + ", which is not a finite amount";
        } else if (*read < 0.0) {
            finding.problem = "holds " + Shown(stored) + ", below its minimum 0";
        } else {
            // A stored "-0" is no debt; the sum turns it into a plain zero.
            finding.amount = *read + 0.0;
            return finding;
        }
        finding.used = std::string("0");
        return finding;
    }
    finding.problem = "holds " + Shown(stored) + ", which is not a number";
    finding.used = std::string("0");
    return finding;
}

// A stored 7 for SoundOn gives "saved state: SoundOn holds 7, outside 0..1; using 1".
void SavedStateCheck::Report(const SavedKey& key, const Finding& finding) {
    platform::Log::Write("saved state: " + key.name + " " + finding.problem + "; using " + UsedText(key, finding));
}

std::string SavedStateCheck::Shown(std::string_view stored) { return platform::QuotedText::Of(stored); }

// Here host is the position just past the scheme, 7 or 8, where the host name has to begin.
// Searching with rfind from position 0 tests for a prefix only, and in lower case.
bool SavedStateCheck::IsWebAddress(std::string_view text) {
    std::size_t host = 0;
    if (text.rfind("http://", 0) == 0) {
        host = 7;
    } else if (text.rfind("https://", 0) == 0) {
        host = 8;
    } else {
        return false;
    }
    // The length is compared first, so text[host] is read only when that character exists. A slash
    // or colon there would mean an empty host name.
    if (text.size() <= host || text.size() > MaxAddress || text[host] == '/' || text[host] == ':') {
        return false;
    }
    // Only printable ASCII passes, without blanks or '#'. Bytes of 0x80 and above fail whether
    // char is signed or not: as negative numbers they miss the lower limit, as positive ones the
    // upper.
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7F && c != '#'; });
}

}  // namespace corvalen

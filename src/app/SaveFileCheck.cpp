// The table of every key the game keeps, with its kind and its check, built from SaveKeys and the world
// scenes' sizes; levels and bought flags are held to the same rules as SavedStateCheck applies at load.
#include "app/SaveFileCheck.h"

#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "economy/SaveKeys.h"
#include "economy/SavedStateCheck.h"
#include "economy/SavedText.h"
#include "scenes/WorldSceneBuilder.h"

namespace corvalen::app {

namespace {

using Value = platform::PreferencesBackend::Value;
using Entries = std::map<std::string, const Value*>;

// Decides whether a list of entries could be a save of this game, and describes the first problem
// found. Rules builds a table from key name to Rule; Problem indexes the entries by key, makes one
// pass for unknown keys and wrong kinds, then a second that runs each rule's check. The checks
// also look at other entries: bought flags need their level, and amounts and dates need the
// recorded culture. Keys that are absent are not reported.
constexpr int Worlds = 2;

// What a key must hold: its kind and, for some, a check of the value against the rest of the save.
struct Rule {
    SaveKind kind = SaveKind::Integer;
    // Gives an empty string when the value is fine, else a phrase that Problem puts after the key.
    // It may use std::get on the value without testing, because the kinds were compared first; a
    // wrong kind would throw.
    std::function<std::string(const Value& value, const Entries& all)> check;
};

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

// Leans on the order of the variant's alternatives: integer at 0, float at 1, text after them.
// Reordering them would silently change the kinds reported here.
SaveKind KindOf(const Value& value) {
    return value.index() == 0 ? SaveKind::Integer : value.index() == 1 ? SaveKind::Float : SaveKind::Text;
}

// The culture name stored in the same save, or an empty string when there is none. Amounts and
// dates are read with it because they were kept as text.
std::string Recorded(const Entries& all) {
    const auto found = all.find(SaveKeys::PrefsCulture().name);
    if (found == all.end()) {
        return {};
    }
    const auto* text = std::get_if<std::string>(found->second);
    return text != nullptr ? *text : std::string();
}

// A missing level counts as the key's default, so flags can be judged in a save that never stored
// that level.
int LevelIn(const Entries& all, const SaveKey<int>& key) {
    const auto found = all.find(key.name);
    if (found == all.end()) {
        return key.defaultValue;
    }
    const auto* number = std::get_if<std::int32_t>(found->second);
    return number != nullptr ? *number : key.defaultValue;
}

// A level the load check would move is refused, naming the range.
Rule LevelRule(const SaveKey<int>& key, SavedStateCheck::Range range) {
    // The lambda copies the key and the range, since it outlives the temporaries Rules passes in.
    // The range itself is not compared here: the load check is asked what it would make of the
    // value, and an unchanged answer means acceptance. A refused 3 for LastWorld reads "holds 3,
    // outside 1..2".
    return {SaveKind::Integer, [key, range](const Value& value, const Entries&) -> std::string {
                const int stored = std::get<std::int32_t>(value);
                if (SavedStateCheck::Level(key, stored, range, false) == stored) {
                    return {};
                }
                // Without an upper bound the range ends in "any", as in "1..any".
                return "holds " + std::to_string(stored) + ", outside " + std::to_string(range.lowest) + ".." +
                       (range.highest ? std::to_string(*range.highest) : std::string("any"));
            }};
}

// A bought flag is 0 or 1 and says what the level it follows has bought.
Rule FlagRule(SaveKey<int> levelKey, std::size_t index, bool station) {
    return {SaveKind::Integer, [levelKey, index, station](const Value& value, const Entries& all) -> std::string {
                const int stored = std::get<std::int32_t>(value);
                if (stored != 0 && stored != 1) {
                    return "holds " + std::to_string(stored) + ", but a bought flag is 0 or 1";
                }
                const int level = LevelIn(all, levelKey);
                // The index counts from 0, although the flag's key name counts from 1; station
                // picks which of the two lines the level is measured on.
                const bool bought = station ? SavedStateCheck::StationBought(index, level)
                                            : SavedStateCheck::VagonBought(index, level);
                // Refuses a mismatch either way: a flag set beyond what the level bought, and a
                // flag left clear that the level has bought.
                if (SaveKeys::IsFlagSet(stored) != bought) {
                    return "holds " + std::to_string(stored) + ", but " + levelKey.name + " is " +
                           std::to_string(level);
                }
                return {};
            }};
}

Rule MoneyRule(const SaveKey<std::string>& key, const platform::Culture& current) {
    // The culture is held by reference, so it must live as long as the rule; Problem builds the
    // table and uses it up within one call.
    return {SaveKind::Text, [key, &current](const Value& value, const Entries& all) -> std::string {
                const std::string& stored = std::get<std::string>(value);
                for (const platform::Culture* culture : SavedText::ReadingCultures(Recorded(all), current)) {
                    // The first culture that can read the text settles the matter. An amount it
                    // reads as negative is refused at once, without trying the remaining cultures.
                    if (const auto amount = SavedText::ParseNumber(stored, *culture)) {
                        // The finite test is needed for NaN, which is not less than 0 and would
                        // slip past the second comparison.
                        if (!std::isfinite(*amount) || *amount < 0.0) {
                            return "holds " + SavedStateCheck::Shown(stored) + ", not a finite amount of at least 0";
                        }
                        return {};
                    }
                }
                return "holds " + SavedStateCheck::Shown(stored) + ", which is not a number";
            }};
}

std::map<std::string, Rule> Rules(const platform::Culture& current) {
    std::map<std::string, Rule> rules;
    rules[SaveKeys::CurLvlPlayer().name] = LevelRule(SaveKeys::CurLvlPlayer(), SavedStateCheck::PlayerLevels());
    rules[SaveKeys::CurMoney().name] = MoneyRule(SaveKeys::CurMoney(), current);
    rules[SaveKeys::CurMoneyEarn().name] = MoneyRule(SaveKeys::CurMoneyEarn(), current);
    rules[SaveKeys::TimeWhenGameClose().name] = {
        SaveKind::Text, [&current](const Value& value, const Entries& all) -> std::string {
            const std::string& stored = std::get<std::string>(value);
            if (stored.size() < 3) {
                return {};  // no close time, as the game reads it
            }
            for (const platform::Culture* culture : SavedText::ReadingCultures(Recorded(all), current)) {
                // Being readable in one of the cultures is enough; the moment itself is not
                // judged.
                if (SavedText::ParseDateTime(stored, *culture)) {
                    return {};
                }
            }
            return "holds " + SavedStateCheck::Shown(stored) + ", which is not a date and time";
        }};
    rules[SaveKeys::MaximumTimeOffline().name] = {
        SaveKind::Float, [](const Value& value, const Entries&) -> std::string {
            const float seconds = std::get<float>(value);
            // NaN fails both tests and gets its own wording below, infinity fails the first, and 0
            // is accepted.
            if (std::isfinite(seconds) && seconds >= 0.0f) {
                return {};
            }
            return "holds " + std::string(std::isnan(seconds) ? "no number" : "a value outside 0 and up") +
                   ", but it is a number of seconds";
        }};
    rules[SaveKeys::PrefsCulture().name] = {
        SaveKind::Text, [](const Value& value, const Entries&) -> std::string {
            const std::string& name = std::get<std::string>(value);
            // An empty name is accepted as no recorded culture, the same result Recorded gives for
            // a missing key.
            if (name.empty() || platform::Culture::Find(name) != nullptr) {
                return {};
            }
            return "holds " + SavedStateCheck::Shown(name) + ", not one of " + platform::Culture::NamesList();
        }};
    rules[SaveKeys::LastWorld().name] = LevelRule(SaveKeys::LastWorld(), SavedStateCheck::Range{1, Worlds});
    rules[SaveKeys::SoundOn().name] = LevelRule(SaveKeys::SoundOn(), SavedStateCheck::Range{0, 1});
    // World numbers start at 1 and become part of the key names, so each world gets its own full
    // set of rules.
    for (int world = 1; world <= Worlds; ++world) {
        rules[SaveKeys::CurLvlTicket(world).name] =
            LevelRule(SaveKeys::CurLvlTicket(world), SavedStateCheck::TicketLevels());
        rules[SaveKeys::CurLvlSpeed(world).name] =
            LevelRule(SaveKeys::CurLvlSpeed(world), SavedStateCheck::SpeedLevels());
        // The world scenes' lines: the same bounds the load check takes from the scene's lists.
        rules[SaveKeys::CurLvlVagon(world).name] =
            LevelRule(SaveKeys::CurLvlVagon(world), SavedStateCheck::Range{1, WorldSceneBuilder::WagonCount});
        rules[SaveKeys::CurLvlStation(world).name] =
            LevelRule(SaveKeys::CurLvlStation(world), SavedStateCheck::Range{1, WorldSceneBuilder::StationCount});
        for (int i = 0; i < WorldSceneBuilder::StationCount; ++i) {
            // The key takes i + 1 and the rule takes i: the first station is "1" by name and 0 by
            // index. Mixing them up would compare each flag with its neighbour's level.
            rules[SaveKeys::IsBuyedStation(std::to_string(i + 1), world).name] =
                FlagRule(SaveKeys::CurLvlStation(world), static_cast<std::size_t>(i), true);
        }
        for (int i = 0; i < WorldSceneBuilder::WagonCount; ++i) {
            rules[SaveKeys::IsBuyedVagon(std::to_string(i + 1), world).name] =
                FlagRule(SaveKeys::CurLvlVagon(world), static_cast<std::size_t>(i), false);
        }
    }
    return rules;
}

}  // namespace

// Returns an empty string when nothing is wrong. The table is built anew for each call, as its
// rules are tied to the culture passed in.
std::string SaveFileCheck::Problem(const std::vector<Entry>& entries, const platform::Culture& current) {
    const std::map<std::string, Rule> rules = Rules(current);
    Entries all;
    for (const Entry& entry : entries) {
        // Points into the caller's list without copying, so the list must stay unchanged until the
        // checks are done. For a repeated key the last value is the one other checks see.
        all[entry.key] = &entry.value;
    }
    // Kinds first, so every check after reads the kinds it expects from the other keys too.
    for (const Entry& entry : entries) {
        const auto rule = rules.find(entry.key);
        if (rule == rules.end()) {
            return "the key \"" + entry.key + "\" is not one this game keeps";
        }
        if (KindOf(entry.value) != rule->second.kind) {
            return entry.key + " is " + KindName(KindOf(entry.value)) + ", but the game keeps it as " +
                   KindName(rule->second.kind);
        }
    }
    for (const Entry& entry : entries) {
        // Cannot throw, since the first pass has already returned for a key without a rule.
        const Rule& rule = rules.at(entry.key);
        if (rule.check) {
            if (std::string problem = rule.check(entry.value, all); !problem.empty()) {
                return entry.key + " " + problem;
            }
        }
    }
    return {};
}

}  // namespace corvalen::app

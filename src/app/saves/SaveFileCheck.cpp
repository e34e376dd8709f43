// The import's check is the load's: every key of the table of stored keys (SaveKeys::Table, for the world scenes'
// line) goes through SavedStateCheck::Check with the file's values, absent keys included, so a file passes exactly
// when a load of it in either world would correct nothing.
#include "app/saves/SaveFileCheck.h"

#include <map>
#include <optional>

#include "economy/SaveKeys.h"
#include "economy/SavedStateCheck.h"
#include "scenes/WorldSceneBuilder.h"

namespace corvalen::app {

namespace {

using Value = platform::PreferencesBackend::Value;

}  // namespace

// Walks the table, not the stored entries: a stored key the table lacks drops out because nothing
// asks for it, and the result comes in the table's order whatever order the store had.
std::vector<SaveFileCheck::Entry> SaveFileCheck::Exported(const std::vector<Entry>& stored,
                                                          const platform::Culture& current) {
    std::map<std::string, const Value*> all;
    for (const Entry& entry : stored) {
        // The map points into stored, which outlives it here. Of two entries with one key, the
        // later one counts.
        all[entry.key] = &entry.value;
    }
    const SavedStateCheck::Lookup others = [&all](const std::string& name) -> std::optional<Value> {
        const auto found = all.find(name);
        return found == all.end() ? std::nullopt : std::optional<Value>(*found->second);
    };
    const SavedStateCheck::Bounds bounds = SavedStateCheck::Of(SceneLine());
    std::vector<Entry> exported;
    for (const SavedKey& key : SaveKeys::Table(SceneLine())) {
        if (key.machine) {
            continue;
        }
        const std::optional<Value> value = others(key.name);
        const SavedStateCheck::Finding finding = SavedStateCheck::Check(key, value, others, bounds, current);
        // A value that passes is copied, one that fails is replaced by finding.used, and an absent
        // key is added only when its absence fails the check. An absent key that passes stays out,
        // so *value is read only when there is one.
        if (value.has_value() || !finding.Ok()) {
            exported.push_back({key.name, finding.Ok() ? *value : finding.used});
        }
    }
    return exported;
}

std::vector<SaveFileCheck::Entry> SaveFileCheck::WithMachineSettings(std::vector<Entry> imported,
                                                                     const std::vector<Entry>& current) {
    // Appends without looking for duplicates, so imported must hold no machine key; Problem
    // refuses a file that has one.
    for (const SavedKey& key : SaveKeys::Table(SceneLine())) {
        if (!key.machine) {
            continue;
        }
        for (const Entry& entry : current) {
            if (entry.key == key.name) {
                imported.push_back(entry);
            }
        }
    }
    return imported;
}

SaveKeys::Line SaveFileCheck::SceneLine() { return {WorldSceneBuilder::StationCount, WorldSceneBuilder::WagonCount}; }

std::string SaveFileCheck::Problem(const std::vector<Entry>& entries, const platform::Culture& current) {
    const std::vector<SavedKey> table = SaveKeys::Table(SceneLine());
    std::map<std::string, const Value*> all;
    for (const Entry& entry : entries) {
        all[entry.key] = &entry.value;
    }
    // The pointers lead into table, so it has to stay a named local that is not changed while
    // known is in use.
    std::map<std::string, const SavedKey*> known;
    for (const SavedKey& key : table) {
        known[key.name] = &key;
    }
    // This pass follows the entries and the later one follows the table. Both are needed: the
    // table's pass asks only for names it knows, so an unknown key would go through it unnoticed.
    for (const Entry& entry : entries) {
        const auto found = known.find(entry.key);
        if (found == known.end()) {
            return "the key " + SavedStateCheck::Shown(entry.key) + " is not one this game keeps";
        }
        if (found->second->machine) {
            return "the key " + SavedStateCheck::Shown(entry.key) +
                   " is a setting of the machine it was exported on, which no save holds";
        }
    }
    const SavedStateCheck::Lookup others = [&all](const std::string& name) -> std::optional<Value> {
        const auto found = all.find(name);
        return found == all.end() ? std::nullopt : std::optional<Value>(*found->second);
    };
    const SavedStateCheck::Bounds bounds = SavedStateCheck::Of(SceneLine());
    // In the table's order, absent keys too: a level comes before the flags that follow it.
    for (const SavedKey& key : table) {
        // The first finding that fails ends the check, so the reason names one key even when
        // several are wrong.
        if (const auto finding = SavedStateCheck::Check(key, others(key.name), others, bounds, current);
            !finding.Ok()) {
            return key.name + " " + finding.problem;
        }
    }
    return {};
}

}  // namespace corvalen::app

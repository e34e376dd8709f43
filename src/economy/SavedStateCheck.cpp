// Corrections of a damaged or torn saved game, each logged once. They change only what is loaded; the owners'
// next save writes the corrected values, so nothing here writes to the store.
#include "economy/SavedStateCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/Log.h"
#include "platform/base/QuotedText.h"
#include "train/StationsController.h"
#include "train/TrainController.h"

namespace corvalen {

namespace {

int CountOf(std::size_t size) {
    return static_cast<int>(std::min<std::size_t>(size, static_cast<std::size_t>(std::numeric_limits<int>::max())));
}

void Report(const std::string& key, const std::string& held, const std::string& why, const std::string& used) {
    platform::Log::Write("saved state: " + key + " " + held + ", " + why + "; using " + used);
}

}  // namespace

SavedStateCheck::Range SavedStateCheck::PlayerLevels() { return {1, std::nullopt}; }
SavedStateCheck::Range SavedStateCheck::TicketLevels() { return {1, HighestPanelLevel}; }
SavedStateCheck::Range SavedStateCheck::SpeedLevels() { return {1, HighestPanelLevel}; }

SavedStateCheck::Range SavedStateCheck::VagonLevels() {
    if (TrainController::Instance == nullptr) {
        return {1, std::nullopt};
    }
    // A train without wagons still has level 1, which buys nothing.
    return {1, std::max(1, CountOf(TrainController::Instance->allVagons.size()))};
}

SavedStateCheck::Range SavedStateCheck::StationLevels() {
    if (StationsController::Instance == nullptr) {
        return {1, std::nullopt};
    }
    return {1, std::max(1, CountOf(StationsController::Instance->allStation.size()))};
}

int SavedStateCheck::Level(const SaveKey<int>& key, int stored, const Range& range, bool report) {
    if (stored < range.lowest) {
        if (report) {
            Report(key.name, "holds " + std::to_string(stored), "below its minimum " + std::to_string(range.lowest),
                   std::to_string(range.lowest));
        }
        return range.lowest;
    }
    if (range.highest.has_value() && stored > *range.highest) {
        if (report) {
            Report(key.name, "holds " + std::to_string(stored), "above its maximum " + std::to_string(*range.highest),
                   std::to_string(*range.highest));
        }
        return *range.highest;
    }
    return stored;
}

int SavedStateCheck::LoadLevel(const platform::Preferences& prefs, const SaveKey<int>& key, const Range& range,
                               bool report) {
    return Level(key, prefs.GetInt(key.name, key.defaultValue), range, report);
}

bool SavedStateCheck::StationBought(std::size_t index, int stationLevel) {
    return stationLevel > 0 && index < static_cast<std::size_t>(stationLevel);
}

bool SavedStateCheck::VagonBought(std::size_t index, int vagonLevel) {
    return vagonLevel > 1 && index < static_cast<std::size_t>(vagonLevel - 1);
}

bool SavedStateCheck::Flag(const platform::Preferences& prefs, const SaveKey<int>& key, bool bought,
                           const SaveKey<int>& levelKey, int level, bool given) {
    const std::string why = "but " + levelKey.name + " is " + std::to_string(level);
    const std::string used = std::to_string(SaveKeys::FlagValue(bought));
    if (!prefs.HasKey(key.name)) {
        if (bought && !given) {
            Report(key.name, "is missing", why, used);
        }
        return bought;
    }
    const int stored = prefs.GetInt(key.name, key.defaultValue);
    if (stored != SaveKeys::FlagValue(bought)) {
        Report(key.name, "holds " + std::to_string(stored), why, used);
    }
    return bought;
}

double SavedStateCheck::Money(const SaveKey<std::string>& key, std::string_view stored, std::optional<double> read) {
    if (!read.has_value()) {
        Report(key.name, "holds " + Shown(stored), "which is not a number", "0");
        return 0.0;
    }
    if (!std::isfinite(*read)) {
        Report(key.name, "holds " + Shown(stored), "which is not a finite amount", "0");
        return 0.0;
    }
    if (*read < 0.0) {
        Report(key.name, "holds " + Shown(stored), "below its minimum 0", "0");
        return 0.0;
    }
    // A stored "-0" is no debt; the sum turns it into a plain zero.
    return *read + 0.0;
}

std::string SavedStateCheck::Shown(std::string_view stored) { return platform::QuotedText::Of(stored); }

}  // namespace corvalen

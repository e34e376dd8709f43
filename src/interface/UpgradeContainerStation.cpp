// The station panel: its maximum level, cost, label and effect.
#include "interface/UpgradeContainerStation.h"

#include <string>

#include "economy/GameController.h"
#include "train/StationsController.h"

namespace corvalen {

namespace {
int StationCount() {
    return StationsController::Instance != nullptr ? static_cast<int>(StationsController::Instance->allStation.size())
                                                   : 0;
}
}  // namespace

void UpgradeContainerStation::OnFirstFrame() { StartWithMaximum(static_cast<float>(StationCount())); }

double UpgradeContainerStation::GetCost() { return EconomyCost(&GameController::CostUpgradeStation); }

void UpgradeContainerStation::RefreshUI() {
    const GameController* game = GameController::Instance;
    // Past the last one the cost label reads "Max.".
    showsMaximum_ = game != nullptr && game->curLvlStation >= StationCount();
    UpgradeContainer::RefreshUI();
    if (game == nullptr) {
        return;
    }
    ShowLevel("STATION", game->curLvlStation);
}

void UpgradeContainerStation::UpLvl() {
    UpgradeContainer::UpLvl();
    // The station buyer raises the station level itself.
    if (StationsController::Instance != nullptr) {
        StationsController::Instance->AddStation();
    }
}

}  // namespace corvalen

// The station panel: its effect, with its maximum level, cost and label from its row of UpgradeKinds.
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

void UpgradeContainerStation::OnFirstFrame() { StartWithKindMaximum(typeUpgrade::station); }

double UpgradeContainerStation::GetCost() { return KindCost(typeUpgrade::station); }

void UpgradeContainerStation::RefreshUI() {
    const GameController* game = GameController::Instance;
    // Past the last one the cost label reads "Max.".
    showsMaximum_ = game != nullptr && game->curLvlStation >= StationCount();
    UpgradeContainer::RefreshUI();
    ShowKindLevel(typeUpgrade::station);
}

void UpgradeContainerStation::UpLvl() {
    UpgradeContainer::UpLvl();
    // The station buyer raises the station level itself.
    if (StationsController::Instance != nullptr) {
        StationsController::Instance->AddStation();
    }
}

}  // namespace corvalen

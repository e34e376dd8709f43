// The wagon panel: its effect, with its maximum level, cost and label from its row of UpgradeKinds.
#include "interface/UpgradeContainerVagon.h"

#include <string>

#include "economy/GameController.h"
#include "train/TrainController.h"

namespace corvalen {

namespace {
int WagonCount() {
    return TrainController::Instance != nullptr ? static_cast<int>(TrainController::Instance->allVagons.size()) : 0;
}
}  // namespace

void UpgradeContainerVagon::OnFirstFrame() { StartWithKindMaximum(typeUpgrade::vagon); }

double UpgradeContainerVagon::GetCost() { return KindCost(typeUpgrade::vagon); }

void UpgradeContainerVagon::RefreshUI() {
    const GameController* game = GameController::Instance;
    // Past the last one the cost label reads "Max.".
    showsMaximum_ = game != nullptr && game->curLvlVagon >= WagonCount();
    UpgradeContainer::RefreshUI();
    ShowKindLevel(typeUpgrade::vagon);
}

void UpgradeContainerVagon::UpLvl() {
    GameController* game = GameController::Instance;
    if (game == nullptr || game->curLvlVagon >= WagonCount()) {
        return;  // no effect, no pulse, no count
    }
    UpgradeContainer::UpLvl();
    game->curLvlVagon += 1;
    if (TrainController::Instance != nullptr) {
        TrainController::Instance->AddVagon();
    }
}

}  // namespace corvalen

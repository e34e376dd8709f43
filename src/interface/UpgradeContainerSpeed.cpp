// The speed panel: its maximum level, cost, label and effect.
#include "interface/UpgradeContainerSpeed.h"

#include <string>

#include "economy/GameController.h"
#include "train/TrainController.h"

namespace corvalen {

void UpgradeContainerSpeed::OnFirstFrame() { StartWithMaximum(100.0f); }

double UpgradeContainerSpeed::GetCost() { return EconomyCost(&GameController::CostUpgradeSpeed); }

void UpgradeContainerSpeed::RefreshUI() {
    UpgradeContainer::RefreshUI();
    const GameController* game = GameController::Instance;
    if (game == nullptr) {
        return;
    }
    ShowLevel("SPEED", game->curLvlSpeed);
}

void UpgradeContainerSpeed::UpLvl() {
    UpgradeContainer::UpLvl();
    // The train raises the speed level itself.
    if (TrainController::Instance != nullptr) {
        TrainController::Instance->AddSpeed();
    }
}

}  // namespace corvalen

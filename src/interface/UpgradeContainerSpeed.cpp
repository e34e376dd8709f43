// The speed panel: its maximum level, cost, label and effect.
#include "interface/UpgradeContainerSpeed.h"

#include <string>

#include "economy/GameController.h"
#include "train/TrainController.h"

namespace corvalen {

void UpgradeContainerSpeed::OnFirstFrame() {
    MyStart();
    maxLevel = 100.0f;
    RefreshUI();
}

void UpgradeContainerSpeed::Upgrade() { UpgradeContainer::Upgrade(); }

double UpgradeContainerSpeed::GetCost() {
    return GameController::Instance != nullptr ? static_cast<double>(GameController::Instance->CostUpgradeSpeed()) : 0.0;
}

void UpgradeContainerSpeed::RefreshUI() {
    UpgradeContainer::RefreshUI();
    const GameController* game = GameController::Instance;
    if (game == nullptr) {
        return;
    }
    if (mainLabel != nullptr) {
        mainLabel->SetText("SPEED \n<size=30> " + std::to_string(game->curLvlSpeed) + " LVL.");
    }
}

void UpgradeContainerSpeed::UpLvl() {
    UpgradeContainer::UpLvl();
    // The train raises the speed level itself.
    if (TrainController::Instance != nullptr) {
        TrainController::Instance->AddSpeed();
    }
}

}  // namespace corvalen

// The ticket panel: its maximum level, cost, label and effect.
#include "interface/UpgradeContainerTicket.h"

#include <string>

#include "economy/GameController.h"

namespace corvalen {

void UpgradeContainerTicket::OnFirstFrame() {
    MyStart();
    maxLevel = 100.0f;
    RefreshUI();
}

void UpgradeContainerTicket::Upgrade() { UpgradeContainer::Upgrade(); }

double UpgradeContainerTicket::GetCost() {
    return GameController::Instance != nullptr ? static_cast<double>(GameController::Instance->CostUpgradeTicket()) : 0.0;
}

void UpgradeContainerTicket::RefreshUI() {
    UpgradeContainer::RefreshUI();
    const GameController* game = GameController::Instance;
    if (game == nullptr) {
        return;
    }
    if (mainLabel != nullptr) {
        mainLabel->SetText("TICKET \n<size=30> " + std::to_string(game->curLvlTicket) + " LVL.");
    }
}

void UpgradeContainerTicket::UpLvl() {
    UpgradeContainer::UpLvl();
    if (GameController::Instance != nullptr) {
        GameController::Instance->curLvlTicket += 1;
    }
}

}  // namespace corvalen

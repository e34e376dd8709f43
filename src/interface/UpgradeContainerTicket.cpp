// The ticket panel: its maximum level, cost, label and effect.
#include "interface/UpgradeContainerTicket.h"

#include <string>

#include "economy/GameController.h"

namespace corvalen {

// Fills in the ticket kind: a fixed maximum of 100, the ticket price formula and the "TICKET"
// label. UpLvl runs the shared effects, then raises curLvlTicket itself, so the refresh that ends
// Upgrade shows the new level: bought at 3, the label reads 4.
void UpgradeContainerTicket::OnFirstFrame() { StartWithMaximum(100.0f); }

double UpgradeContainerTicket::GetCost() { return EconomyCost(&GameController::CostUpgradeTicket); }

void UpgradeContainerTicket::RefreshUI() {
    UpgradeContainer::RefreshUI();
    const GameController* game = GameController::Instance;
    if (game == nullptr) {
        return;
    }
    ShowLevel("TICKET", game->curLvlTicket);
}

void UpgradeContainerTicket::UpLvl() {
    UpgradeContainer::UpLvl();
    if (GameController::Instance != nullptr) {
        GameController::Instance->curLvlTicket += 1;
    }
}

}  // namespace corvalen

// The ticket panel: its effect, with its maximum level, cost and label from its row of UpgradeKinds.
#include "interface/UpgradeContainerTicket.h"

#include <string>

#include "economy/GameController.h"

namespace corvalen {

void UpgradeContainerTicket::OnFirstFrame() { StartWithKindMaximum(typeUpgrade::ticket); }

double UpgradeContainerTicket::GetCost() { return KindCost(typeUpgrade::ticket); }

void UpgradeContainerTicket::RefreshUI() {
    UpgradeContainer::RefreshUI();
    ShowKindLevel(typeUpgrade::ticket);
}

void UpgradeContainerTicket::UpLvl() {
    UpgradeContainer::UpLvl();
    if (GameController::Instance != nullptr) {
        GameController::Instance->curLvlTicket += 1;
    }
}

}  // namespace corvalen

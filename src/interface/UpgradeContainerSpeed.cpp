// The speed panel: its effect, with its maximum level, cost and label from its row of UpgradeKinds.
#include "interface/UpgradeContainerSpeed.h"

#include <string>

#include "economy/GameController.h"
#include "train/TrainController.h"

namespace corvalen {

void UpgradeContainerSpeed::OnFirstFrame() { StartWithKindMaximum(typeUpgrade::speed); }

double UpgradeContainerSpeed::GetCost() { return KindCost(typeUpgrade::speed); }

void UpgradeContainerSpeed::RefreshUI() {
    UpgradeContainer::RefreshUI();
    ShowKindLevel(typeUpgrade::speed);
}

void UpgradeContainerSpeed::UpLvl() {
    UpgradeContainer::UpLvl();
    // The train raises the speed level itself.
    if (TrainController::Instance != nullptr) {
        TrainController::Instance->AddSpeed();
    }
}

}  // namespace corvalen

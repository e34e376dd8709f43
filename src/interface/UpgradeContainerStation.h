// The station upgrade panel.
#pragma once

#include "interface/UpgradeContainer.h"

namespace corvalen {

class UpgradeContainerStation : public UpgradeContainer {
public:
    void RefreshUI() override;
    void UpLvl() override;
    double GetCost() override;

protected:
    void OnFirstFrame() override;
};

}  // namespace corvalen

// The stations in purchase order, and the purchase of the next one.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/base/SharedInstance.h"
#include "train/Station.h"

namespace corvalen {

class StationsController : public platform::Component, public platform::SharedInstance<StationsController> {
public:
    std::vector<Station*> allStation;

    // Buys allStation[curLvlStation] and raises the level; past the end it changes nothing and logs one line.
    void AddStation();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace corvalen

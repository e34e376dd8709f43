// The train: composes its speed every frame from the base speed, the speed level and the two boosts,
// shows it in km/h, and reveals the next wagon when one is bought.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/base/SharedInstance.h"
#include "platform/ui/TextLabel.h"
#include "train/TrainSpeed.h"
#include "train/Vagon.h"

namespace corvalen {

class TrainController : public platform::Component, public platform::SharedInstance<TrainController> {
public:
    std::vector<Vagon*> allVagons;
    TrainSpeed* _TrainSpeed = nullptr;
    int startSpeed = 5;
    platform::TextLabel* TrainSpeedLabel = nullptr;
    int countVagonsActive = 0;

    // Reveals allVagons[countVagonsActive] and moves on; past the end it changes nothing and logs one line.
    void AddVagon();
    // Raises the speed level and sets the speed to startSpeed + level at once.
    void AddSpeed();

    // The composed speed: startSpeed + doubled-speed factor × speed level + tap term, in float.
    float ComposeSpeed() const;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    // The label the speed was last written to, and the whole km/h it was given.
    const platform::TextLabel* shownLabel_ = nullptr;
    double shownWhole_ = 0.0;
};

}  // namespace corvalen

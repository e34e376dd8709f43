// Builds the staging scene "Main_for_kreo": four tracks with 10, 7, 9 and 8 stations, four trains of 17 wagons,
// the path objects with the decorations their opening clears, the camera positions, orbital rigs, dolly ends
// and first-person cameras, the staging panel, the joystick "CameraView" and animated vehicle models.
#pragma once

#include "platform/core/Engine.h"

namespace corvalen {

class StagingSceneBuilder {
public:
    static constexpr int Paths = 4;
    static constexpr int StationsOfPath[Paths] = {10, 7, 9, 8};
    static constexpr int WagonsPerTrain = 17;
    static constexpr float SecondTrainsSpeed = 8.0f;
    static constexpr const char* BuyEffect = "BuyObjectVFX";
    static constexpr const char* DecorationEffect = "DisablingObjectVFX";

    static void Build(platform::Engine& engine);
};

}  // namespace corvalen

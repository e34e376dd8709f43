// A staging scene for the creative-mode tests, laid out as the showcase expects: four paths of 10, 7, 9
// and 8 stations, four trains of 17 wagons, five top-down camera positions and the "CameraView" joystick.
#pragma once

#include <functional>

#include "creative/ControllerKreo.h"
#include "platform/core/Engine.h"

namespace corvalen::testing {

struct TestStagingScene {
    static constexpr int Paths = 4;
    static constexpr int StationsOfPath[Paths] = {10, 7, 9, 8};
    static constexpr int WagonsPerTrain = 17;
    static constexpr int CameraPositions = 5;
    // Decorations each of paths 2 to 4 removes when it opens.
    static constexpr int DecorationsPerPath = 2;
    static constexpr const char* BuyEffect = "KreoBuyVFX";
    static constexpr const char* DecorationEffect = "KreoDecorationVFX";
    // Animated vehicle models: "Bullet0" and "Bullet1" stand free, "Bullet2" rides the (inactive) train 2.
    static constexpr int Models = 3;

    // Runs inside the build after everything is wired, before any created call: flags such as IsOrbital.
    using Configure = std::function<void(ControllerKreo&)>;

    // Registers ControllerKreo::SceneName and the two effect templates.
    static void Register(platform::Engine& engine, Configure configure = {});
    static void Build(platform::Engine& engine, const Configure& configure = {});
};

}  // namespace corvalen::testing

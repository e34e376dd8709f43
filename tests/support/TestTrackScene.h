// A small world with a track for the train tests: a loop with three stations, a locomotive and three
// wagons riding it, a tap area, a camera above, a canvas for fare labels and the "label_Qel" template,
// plus the economy, world and sound components of the test world.
#pragma once

#include "platform/core/Engine.h"

namespace corvalen::testing {

struct TestTrackScene {
    static constexpr int StationCount = 3;
    static constexpr int WagonCount = 3;
    // The loop is a circle of this radius around the origin.
    static constexpr float Radius = 20.0f;

    // Registers "Main" (world 1) and "Main_2" (world 2), and the fare-label template.
    static void Register(platform::Engine& engine);
    static void Build(platform::Engine& engine, int world);
    static void RegisterLabelTemplate(platform::Engine& engine);
};

}  // namespace corvalen::testing

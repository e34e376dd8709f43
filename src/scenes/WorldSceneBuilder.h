// Builds a world scene ("Main" for world 1, "Main_2" for world 2) completely in code: the landscape and its
// closed track, ten stations with their decorations, a locomotive and seventeen wagons, the tap area, the
// cameras, and the whole heads-up display with its panels, buttons and windows.
#pragma once

#include "platform/core/Engine.h"

namespace corvalen {

class WorldSceneBuilder {
public:
    static constexpr int StationCount = 10;
    static constexpr int WagonCount = 17;
    // How far behind station "1" the locomotive starts.
    static constexpr float TrainStart = 6.0f;
    // The windows' canvas lies over the display's and under the video stand-in's.
    static constexpr int WindowsSortOrder = 10;
    // The fare labels' canvas lies under the display's (whose order is 0).
    static constexpr int FareLabelsSortOrder = -10;

    static void Build(platform::Engine& engine, int world);
};

}  // namespace corvalen

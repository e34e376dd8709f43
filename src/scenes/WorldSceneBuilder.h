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

    // The ground: tiles of the meadow's size this many deep around it, then fields out to HorizonReach from the
    // loop's centre in x and z; the cameras see as far as ViewDistance, past the fields' edge, so the ground's far
    // edge sits on the horizon (less than a degree below it for the lowest camera).
    static constexpr int GroundRing = 3;
    static constexpr float HorizonReach = 7000.0f;
    static constexpr float ViewDistance = 10000.0f;

    static void Build(platform::Engine& engine, int world);
};

}  // namespace corvalen

// The colours and the track shape of one world, so the worlds look like places of their own. Each world's
// palette is a row of the world table (WorldTable).
#pragma once

#include "platform/math/Color.h"

namespace corvalen {

struct WorldPalette {
    platform::Color ground;
    platform::Color track;
    platform::Color station;
    platform::Color locomotive;
    platform::Color wagon;
    platform::Color tree;
    platform::Color hudPanel;
    platform::Color accent;
    platform::Color buttonActive;
    platform::Color buttonInactive;
    // The loop: radii along x and z, and how square its corners are (0 an ellipse, towards 1 a rounded box).
    float radiusX;
    float radiusZ;
    float squareness;

    // The palette of a world number; world 1's for a number the table does not hold.
    static WorldPalette Of(int world);
};

}  // namespace corvalen

// The colours and the track shape of one world, so the two worlds look like places of their own.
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

    static WorldPalette Of(int world);
};

}  // namespace corvalen

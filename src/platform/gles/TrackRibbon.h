// The railway drawn along a track's curve: a gravel bed, sleepers across it and two steel rails, as flat ribbons
// lying just above the ground. Built on the CPU once per track and kept by the renderer.
#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Spline.h"
#include "platform/math/Vector3.h"

namespace corvalen::platform {

struct RibbonVertex {
    Vector3 position;
    Color color;
};

class TrackRibbon {
public:
    // World units: wagons are 1.8 wide, so the bed is a little wider and the rails sit under their wheels.
    static constexpr float BedWidth = 3.4f;
    static constexpr float RailGauge = 1.44f;
    static constexpr float RailWidth = 0.16f;
    static constexpr float SleeperLength = 2.6f;
    static constexpr float SleeperWidth = 0.36f;
    static constexpr float SleeperSpacing = 1.0f;
    // The curve is looked at every SampleSpacing; the ribbons keep only the samples a straight piece needs to stay
    // within Tolerance of it, and at least one every MaxSpacing (light and haze are worked out at the corners).
    static constexpr float SampleSpacing = 0.5f;
    static constexpr float Tolerance = 0.01f;
    static constexpr float MaxSpacing = 8.0f;
    // Heights above the curve, so the layers stack in order and above a ground at the curve's height.
    static constexpr float BedHeight = 0.02f;
    static constexpr float SleeperHeight = 0.045f;
    static constexpr float RailHeight = 0.07f;

    static constexpr Color Bed{0.53f, 0.48f, 0.43f, 1.0f};
    static constexpr Color Sleeper{0.38f, 0.25f, 0.16f, 1.0f};
    static constexpr Color Rail{0.78f, 0.79f, 0.83f, 1.0f};

    // A triangle list round the whole loop; nothing for a curve that is not valid.
    static std::vector<RibbonVertex> Build(const Spline& spline);
};

}  // namespace corvalen::platform

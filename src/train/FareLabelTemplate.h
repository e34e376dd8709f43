// The "label_Qel" template: the fare label a station shows, a rich-text label on the interface layer that
// carries the floating-label behaviour (so it grows in, fades and parks itself).
#pragma once

#include "platform/core/Engine.h"
#include "platform/math/Color.h"

namespace corvalen {

class FareLabelTemplate {
public:
    static constexpr const char* Name = "label_Qel";
    static constexpr float FontSize = 54.0f;
    // The rim, in ems, and its colour: against the white text a contrast far above 3:1 whatever lies under it.
    static constexpr float OutlineWidth = 0.1f;
    static constexpr platform::Color Outline{0.08f, 0.09f, 0.14f, 1.0f};

    // Registers the template with the engine (again: replaces it).
    static void Register(platform::Engine& engine);
};

}  // namespace corvalen

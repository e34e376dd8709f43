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
    // The rim, in ems, and its colour: against the white text a contrast far above 4.5:1 whatever lies under it.
    static constexpr float OutlineWidth = 0.1f;
    static constexpr platform::Color Outline{0.08f, 0.09f, 0.14f, 1.0f};
    // The plate in the rim's colour behind the whole text, in ems past its lines: a new label's text stands on it
    // alone, over older labels of the same station as over any ground, instead of mixing with them.
    static constexpr float BackingPadding = 0.15f;

    // Registers the template with the engine (again: replaces it).
    static void Register(platform::Engine& engine);
};

}  // namespace corvalen

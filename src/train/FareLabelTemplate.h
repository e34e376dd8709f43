// The "label_Qel" template: the fare label a station shows, a rich-text label on the interface layer that
// carries the floating-label behaviour (so it grows in, fades and parks itself).
#pragma once

#include "platform/core/Engine.h"

namespace corvalen {

class FareLabelTemplate {
public:
    static constexpr const char* Name = "label_Qel";
    static constexpr float FontSize = 54.0f;

    // Registers the template with the engine (again: replaces it).
    static void Register(platform::Engine& engine);
};

}  // namespace corvalen

// Joystick look-up by name and the limit of its deflection to the unit disc.
#include "platform/ui/Joystick.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace corvalen::platform {

void Joystick::SetDeflection(Vector2 deflection) {
    // This comes before the length is taken: a NaN length fails the test against 1 and would be
    // stored as it is.
    if (!std::isfinite(deflection.x) || !std::isfinite(deflection.y)) {
        deflection_ = {};
        return;
    }
    const float length = deflection.Magnitude();
    // A deflection of (3, 4) has length 5 and is stored as (0.6, 0.8); (0.3, 0.4) is kept, so a
    // partial tilt stays partial.
    deflection_ = length > 1.0f ? deflection / length : deflection;
}

Joystick* Joystick::Find(const Engine& engine, std::string_view name) {
    for (Joystick* joystick : engine.FindComponents<Joystick>()) {
        if (joystick->joystickName == name) {
            return joystick;
        }
    }
    return nullptr;
}

Vector2 Joystick::DeflectionOf(const Engine& engine, std::string_view name) {
    const Joystick* joystick = Find(engine, name);
    return joystick != nullptr ? joystick->Deflection() : Vector2{};
}

}  // namespace corvalen::platform

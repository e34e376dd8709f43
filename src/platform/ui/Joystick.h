// An on-screen joystick: the name the game finds it by and its deflection, x to the right and y up.
// Whatever drives it (touch, mouse drag, arrow keys, a test) writes the deflection; readers only read it.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace corvalen::platform {

class Engine;

class Joystick : public Component {
public:
    // The name readers look the joystick up by; names are expected to be unique within a scene.
    std::string joystickName;

    Vector2 Deflection() const { return deflection_; }
    // A deflection longer than 1 is brought back onto the rim in its own direction; a non-finite one
    // counts as centred, so a bad driver cannot push NaNs into whatever steers by it.
    void SetDeflection(Vector2 deflection);
    void Release() { deflection_ = {}; }

    // The first joystick of that name that is not destroyed, in creation order, or nullptr.
    static Joystick* Find(const Engine& engine, std::string_view name);
    // The deflection of that joystick, or (0, 0) when the engine has none of that name.
    static Vector2 DeflectionOf(const Engine& engine, std::string_view name);

protected:
    // A hidden or switched-off stick cannot be held, so it springs back to the centre.
    void OnDisabled() override { Release(); }

private:
    Vector2 deflection_;
};

}  // namespace corvalen::platform

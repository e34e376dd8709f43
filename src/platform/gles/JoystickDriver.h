// Lets a desktop player work the on-screen joysticks: with the mouse (or a finger) dragged from the stick, or
// with the arrow keys. Joysticks only hold a deflection; this is the desktop's hand on them.
#pragma once

#include "platform/core/Lifetime.h"
#include "platform/math/Vector2.h"

namespace corvalen::platform {

class Engine;
class Joystick;

// A drag that begins on a shown joystick's rectangle takes that stick: its deflection is the pointer's offset
// from the rectangle's centre over half the shorter side (the stick clamps it to its rim); letting go centres it.
// While an arrow key is held every other stick is pushed to its rim that way (diagonals included); letting go
// of the last arrow centres them.
class JoystickDriver {
public:
    explicit JoystickDriver(Engine& engine) : engine_(engine) {}

    // The first pointer, in screen pixels with the origin bottom-left.
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp();
    // For a backend with several pointers by id: the one that goes down while none works the sticks, and when first
    // says nothing else is down, works them as the pointer above until it goes up; the others pass them by.
    // Release lets go of it whichever it is.
    void FingerDown(int id, Vector2 screen, bool first);
    void FingerMove(int id, Vector2 screen);
    void FingerUp(int id);
    void Release();
    // The arrows held now; called once a frame.
    void SetArrows(bool left, bool right, bool up, bool down);

    bool Dragging() const;

private:
    static Vector2 DeflectionIn(const Joystick& stick, Vector2 screen);

    Engine& engine_;
    Joystick* dragged_ = nullptr;
    LifetimeWatch draggedLife_;
    bool arrowsHeld_ = false;
    int finger_ = -1;  // the pointer working the sticks, -1 for none
};

}  // namespace corvalen::platform

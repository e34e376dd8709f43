// Joystick hit testing uses the stick object's interface rectangle, so only a stick the player can see is taken.
// The dragged stick is watched through its lifetime token, so a stick destroyed mid-drag is simply let go.
#include "platform/gles/JoystickDriver.h"

#include "platform/core/Engine.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiRect.h"

namespace corvalen::platform {

// The pointer alone is not proof of a stick, since it keeps its value when the stick is destroyed;
// the methods here ask this before they touch dragged_.
bool JoystickDriver::Dragging() const { return dragged_ != nullptr && IsAlive(draggedLife_); }

Vector2 JoystickDriver::DeflectionIn(const Joystick& stick, Vector2 screen) {
    const Rect rect = UiRect::ScreenRectOf(stick.Object());
    const float half = 0.5f * (rect.width < rect.height ? rect.width : rect.height);
    // Written as a negation so that a NaN side is turned away along with an empty rectangle,
    // before the division.
    if (!(half > 0.0f)) {
        return {};
    }
    // On a 200 x 100 rectangle half is 50, so a pointer 25 pixels right of the centre gives (0.5,
    // 0).
    return (screen - rect.Centre()) / half;
}

void JoystickDriver::PointerDown(Vector2 screen) {
    // Centres a stick still held from an earlier press, which would otherwise stay deflected once
    // dragged_ moves on.
    PointerUp();
    for (Joystick* stick : engine_.FindComponents<Joystick>()) {
        if (!stick->IsActiveAndEnabled() || !UiRect::IsShown(stick->Object())) {
            continue;
        }
        if (UiRect::ScreenRectOf(stick->Object()).Contains(screen)) {
            dragged_ = stick;
            draggedLife_ = stick->Life();
            stick->SetDeflection(DeflectionIn(*stick, screen));
            return;
        }
    }
}

void JoystickDriver::FingerDown(int id, Vector2 screen, bool first) {
    if (first && finger_ < 0) {
        // The finger is claimed even if it lands on no stick, so later fingers are ignored until
        // it lifts.
        finger_ = id;
        PointerDown(screen);
    }
}

void JoystickDriver::FingerMove(int id, Vector2 screen) {
    if (id == finger_) {
        PointerMove(screen);
    }
}

void JoystickDriver::FingerUp(int id) {
    if (id == finger_) {
        Release();
    }
}

void JoystickDriver::Release() {
    finger_ = -1;
    PointerUp();
}

void JoystickDriver::PointerMove(Vector2 screen) {
    if (Dragging()) {
        dragged_->SetDeflection(DeflectionIn(*dragged_, screen));
    }
}

void JoystickDriver::PointerUp() {
    if (Dragging()) {
        dragged_->Release();
    }
    dragged_ = nullptr;
    draggedLife_.reset();
}

void JoystickDriver::SetArrows(bool left, bool right, bool up, bool down) {
    const Vector2 push{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    const bool held = left || right || up || down;
    // The first call after the last arrow lifts goes on and centres the sticks; later idle calls
    // stop here.
    if (!held && !arrowsHeld_) {
        return;
    }
    arrowsHeld_ = held;
    for (Joystick* stick : engine_.FindComponents<Joystick>()) {
        // The pointer outranks the arrows on the stick it holds.
        if (Dragging() && stick == dragged_) {
            continue;
        }
        if (held) {
            stick->SetDeflection(push.Normalized());
        } else {
            stick->Release();
        }
    }
}

}  // namespace corvalen::platform

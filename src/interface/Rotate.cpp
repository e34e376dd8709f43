// The spin keeps the x and z angles taken on the first frame. The y angle is kept within one turn so a
// spinner left running for days does not lose float precision.
#include "interface/Rotate.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace corvalen {

void Rotate::OnFirstFrame() { angle = Object().EulerAngles(); }

void Rotate::OnFrame() {
    if (!GetEngine().Presentation()) {
        return;  // a spin nobody sees: nothing else turns with it
    }
    angle.y += DegreesPerSecond * GetEngine().GetTime().DeltaTime();
    if (angle.y >= 360.0f || angle.y < 0.0f) {
        angle.y = std::fmod(angle.y, 360.0f);
        if (angle.y < 0.0f) {
            angle.y += 360.0f;
        }
    }
    Object().SetEulerAngles(angle);
}

}  // namespace corvalen

// The ring that answers an accepted tap where it touched the ground under the track: it spreads and fades in
// under half a second, then goes. It only shows the tap; the boost is TapToSpeed's alone.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace corvalen {

class TapRipple : public platform::Component {
public:
    static constexpr float Seconds = 0.45f;
    static constexpr float StartScale = 0.3f;
    // Across, in world units, at its widest.
    static constexpr float Size = 5.0f;
    static constexpr const char* ObjectName = "TapRipple";

    // A ripple on the ground at point (y is taken as it is).
    static TapRipple& Spawn(platform::Engine& engine, platform::Vector3 point);

protected:
    void OnCreated() override;
};

}  // namespace corvalen

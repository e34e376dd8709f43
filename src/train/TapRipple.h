// The ring that answers an accepted tap where it touched the ground under the track: it spreads and fades in
// under half a second, then rests hidden until a later tap plays it again, so a tap makes no new object once
// as many ripples have shown at once as ever will. It only shows the tap; the boost is TapToSpeed's alone.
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

    // A new ripple, already playing on the ground at point (y is taken as it is).
    static TapRipple& Spawn(platform::Engine& engine, platform::Vector3 point);

    // Shows the ripple at point from its start, spreading and fading.
    void Play(platform::Vector3 point);
    // Played and spent: hidden until played again.
    bool Resting() const;
};

}  // namespace corvalen

// Spins an object about its vertical axis at 100 degrees per second (scenery: it stands still when the game
// runs without presentation).
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace corvalen {

class Rotate : public platform::Component {
public:
    static constexpr float DegreesPerSecond = 100.0f;

    platform::Vector3 angle;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace corvalen

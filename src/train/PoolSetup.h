// The scene's pool configuration; it builds the pools two seconds after the scene starts, and makes room in the
// fare labels' pool for the most labels the world can show at once as soon as it starts.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "train/PoolPart.h"

namespace corvalen {

class PoolSetup : public platform::Component {
public:
    static constexpr float BuildDelay = 2.0f;

    std::vector<PoolPart> pools;

    void Initialize();

protected:
    void OnFirstFrame() override;
};

}  // namespace corvalen

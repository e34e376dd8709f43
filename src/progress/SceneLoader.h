// The start-up scene's one component: opens the world the player was last in ("Main" for a new player).
#pragma once

#include "platform/core/Component.h"

namespace corvalen {

class SceneLoader : public platform::Component {
public:
    // The scene of a world number (a number no world has is world 1).
    static const char* SceneOf(int world);

protected:
    void OnFirstFrame() override;
};

}  // namespace corvalen

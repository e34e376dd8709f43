// Remembers which world is being played, so the next start opens it again. It writes on the scene's first
// frame and is flushed with the next save.
#pragma once

#include "platform/core/Component.h"

namespace corvalen {

class WorldMemory : public platform::Component {
protected:
    void OnFirstFrame() override;
};

}  // namespace corvalen

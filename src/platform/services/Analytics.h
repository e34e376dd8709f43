// The analytics service as the game uses it: started once per world scene, and sent nothing else.
// Register an implementation with engine.AddService<Analytics>(...); the game finds it by this type.
#pragma once

namespace corvalen::platform {

class Analytics {
public:
    virtual ~Analytics() = default;

    // Starts the service with its own configuration. Every scene start calls it, so a second call in the same
    // process must be accepted and change nothing the game can see.
    virtual void Initialize() = 0;
};

}  // namespace corvalen::platform

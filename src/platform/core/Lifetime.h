// A shared token that outlives the object or component it stands for.
// Events, timed sequences and tweens hold it weakly, so they can tell a dead owner without dangling pointers.
#pragma once

#include <memory>

namespace corvalen::platform {

struct Lifetime {
    // Set as soon as destruction is requested; the owner itself goes at the end of the frame.
    bool destroyed = false;
};

using LifetimeToken = std::shared_ptr<Lifetime>;
using LifetimeWatch = std::weak_ptr<const Lifetime>;

// True while the owner exists and has not been marked for destruction.
inline bool IsAlive(const LifetimeWatch& watch) {
    const auto life = watch.lock();
    return life && !life->destroyed;
}

}  // namespace corvalen::platform

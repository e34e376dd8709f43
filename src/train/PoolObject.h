// The mark of a pooled object, by which a pool holds its copies. An object returns to its pool by being
// deactivated, so ReturnToPool itself has nothing to do.
#pragma once

#include "platform/core/Component.h"

namespace corvalen {

class PoolObject : public platform::Component {
public:
    void ReturnToPool() {}
};

}  // namespace corvalen

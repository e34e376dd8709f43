// One pool: every copy it made, in creation order, under the pools' root. A copy is free while it is not
// active in the hierarchy; when all are in use the pool grows by one.
#pragma once

#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/core/SceneObject.h"

namespace corvalen {

class PoolObject;

class ObjectPooling {
public:
    void Initialize(int count, PoolObject& sample, platform::SceneObject* objects_parent);
    // The first free copy, or a new one copied from the first entry; nullptr for a pool without entries.
    PoolObject* GetObject();
    PoolObject* AddObject(PoolObject& sample, platform::SceneObject* objects_parent);

    // The live copies, in creation order (copies destroyed with their scene drop out).
    std::vector<PoolObject*> Objects() const;

private:
    struct Entry {
        PoolObject* object;
        platform::LifetimeWatch life;
    };
    std::vector<Entry> objects;
    platform::SceneObject* objectsParent = nullptr;
};

}  // namespace corvalen

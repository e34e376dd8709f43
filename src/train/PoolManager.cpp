// The pools' bookkeeping. The root is held with its lifetime, so a label finishing after its scene has been
// replaced (before the new scene's pools exist) only deactivates itself instead of touching a dead object.
#include "train/PoolManager.h"

#include "platform/core/Engine.h"
#include "train/ObjectPooling.h"
#include "train/PoolObject.h"

namespace corvalen {

std::vector<PoolPart> PoolManager::pools;
platform::SceneObject* PoolManager::objectsParent = nullptr;
platform::LifetimeWatch PoolManager::objectsParentLife;

platform::SceneObject* PoolManager::Root() { return platform::IsAlive(objectsParentLife) ? objectsParent : nullptr; }

void PoolManager::Initialize(platform::Engine& engine, std::vector<PoolPart> newPools) {
    pools = std::move(newPools);
    objectsParent = &engine.CreateObject(RootName);
    objectsParentLife = objectsParent->Life();
    for (PoolPart& row : pools) {
        if (row.sample == nullptr) {
            continue;
        }
        row.ferula = std::make_shared<ObjectPooling>();
        row.ferula->Initialize(row.count, *row.sample, objectsParent);
    }
}

PoolPart* PoolManager::Row(std::string_view name) {
    if (Root() == nullptr) {
        return nullptr;
    }
    for (PoolPart& row : pools) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

platform::SceneObject* PoolManager::Take(std::string_view name, const platform::Vector3* position,
                                         const platform::Quaternion* rotation) {
    PoolPart* row = Row(name);
    if (row == nullptr || !row->ferula) {
        return nullptr;
    }
    PoolObject* pooled = row->ferula->GetObject();
    if (pooled == nullptr) {
        return nullptr;
    }
    // Placed before it wakes, so its enabled call already sees where it is.
    if (position != nullptr) {
        pooled->Object().SetPosition(*position);
    }
    if (rotation != nullptr) {
        pooled->Object().SetRotation(*rotation);
    }
    pooled->Object().SetActive(true);
    return &pooled->Object();
}

platform::SceneObject* PoolManager::GetObject(std::string_view name) { return Take(name, nullptr, nullptr); }

platform::SceneObject* PoolManager::GetObject(std::string_view name, platform::Vector3 position,
                                              platform::Quaternion rotation) {
    return Take(name, &position, &rotation);
}

}  // namespace corvalen

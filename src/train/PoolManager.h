// The named pools of the running scene and their root object "Pool", where finished labels are parked.
// Process-wide like the game's other shared state; the root and the copies go with their scene.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/math/Quaternion.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"
#include "train/PoolPart.h"

namespace corvalen {

class PoolManager {
public:
    static constexpr const char* RootName = "Pool";

    // The rows handed to the last Initialize.
    static std::vector<PoolPart> pools;

    // Stores the rows, makes a new root and builds a pool for every row that has a template.
    static void Initialize(platform::Engine& engine, std::vector<PoolPart> newPools);
    // An activated object of the first row with that name, placed at a world position and rotation;
    // nullptr before the pools are built, for an unknown name or a row without a pool.
    static platform::SceneObject* GetObject(std::string_view name, platform::Vector3 position,
                                            platform::Quaternion rotation);
    static platform::SceneObject* GetObject(std::string_view name);

    // The pools' root while it exists; nullptr before the first build and once its scene has gone.
    static platform::SceneObject* Root();

private:
    static PoolPart* Row(std::string_view name);
    static platform::SceneObject* Take(std::string_view name, const platform::Vector3* position,
                                       const platform::Quaternion* rotation);
    static platform::SceneObject* objectsParent;
    static platform::LifetimeWatch objectsParentLife;
};

}  // namespace corvalen

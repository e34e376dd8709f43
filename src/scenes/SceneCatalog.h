// Every scene of the game by name: "Loader" (start-up), each world's of the world table ("Main" for world 1,
// "Main_2" for world 2) and "Main_for_kreo" (the staging scene).
#pragma once

#include "platform/core/Engine.h"

namespace corvalen {

class SceneCatalog {
public:
    static constexpr const char* Loader = "Loader";

    static void RegisterAll(platform::Engine& engine);
};

}  // namespace corvalen

// Every scene of the game by name: "Loader" (start-up), "Main" (world 1), "Main_2" (world 2) and
// "Main_for_kreo" (the staging scene).
#pragma once

#include "platform/core/Engine.h"

namespace corvalen {

class SceneCatalog {
public:
    static constexpr const char* Loader = "Loader";

    static void RegisterAll(platform::Engine& engine);
};

}  // namespace corvalen

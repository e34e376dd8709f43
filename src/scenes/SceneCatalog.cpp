// Scene registration.
#include "scenes/SceneCatalog.h"

#include "creative/ControllerKreo.h"
#include "progress/SceneLoader.h"
#include "progress/WorldTable.h"
#include "scenes/StagingSceneBuilder.h"
#include "scenes/WorldSceneBuilder.h"

namespace corvalen {

// Ties each scene name to the function that builds it, with one registration per row of the world
// table.
void SceneCatalog::RegisterAll(platform::Engine& engine) {
    auto& scenes = engine.Scenes();
    scenes.Register(Loader, [](platform::Engine& e) { e.CreateObject("Loader").AddComponent<SceneLoader>(); });
    for (const WorldRow& world : WorldTable::Rows) {
        // Each builder captures its own copy of the number, so it does not depend on the loop
        // variable.
        const int id = world.id;
        scenes.Register(world.scene, [id](platform::Engine& e) { WorldSceneBuilder::Build(e, id); });
    }
    scenes.Register(ControllerKreo::SceneName, [](platform::Engine& e) { StagingSceneBuilder::Build(e); });
}

}  // namespace corvalen

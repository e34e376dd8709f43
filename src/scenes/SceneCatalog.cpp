// Scene registration.
#include "scenes/SceneCatalog.h"

#include "progress/SceneLoader.h"
#include "creative/ControllerKreo.h"
#include "scenes/StagingSceneBuilder.h"
#include "scenes/WorldSceneBuilder.h"

namespace corvalen {

// Only stores a builder under each name; the objects are made when a builder runs. "Main" and
// "Main_2" must match the names in WorldController's constants, or the world switch asks for an
// unregistered scene.
void SceneCatalog::RegisterAll(platform::Engine& engine) {
    auto& scenes = engine.Scenes();
    scenes.Register(Loader, [](platform::Engine& e) { e.CreateObject("Loader").AddComponent<SceneLoader>(); });
    scenes.Register("Main", [](platform::Engine& e) { WorldSceneBuilder::Build(e, 1); });
    scenes.Register("Main_2", [](platform::Engine& e) { WorldSceneBuilder::Build(e, 2); });
    scenes.Register(ControllerKreo::SceneName, [](platform::Engine& e) { StagingSceneBuilder::Build(e); });
}

}  // namespace corvalen

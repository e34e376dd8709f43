// Reads the remembered world and loads its scene in place of the start-up scene.
#include "progress/SceneLoader.h"

#include "economy/SaveKeys.h"
#include "platform/core/Engine.h"
#include "progress/WorldController.h"

namespace corvalen {

const char* SceneLoader::SceneOf(int world) {
    return world == 2 ? WorldController::SceneOfWorld2 : WorldController::SceneOfWorld1;
}

void SceneLoader::OnFirstFrame() {
    const auto key = SaveKeys::LastWorld();
    GetEngine().Scenes().LoadSceneAsync(SceneOf(GetEngine().Prefs().GetInt(key.name, key.defaultValue)));
}

}  // namespace corvalen

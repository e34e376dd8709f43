// Reads the remembered world and loads its scene in place of the start-up scene.
#include "progress/SceneLoader.h"

#include "economy/SaveKeys.h"
#include "economy/SavedStateCheck.h"
#include "platform/core/Engine.h"
#include "progress/WorldTable.h"

namespace corvalen {

const char* SceneLoader::SceneOf(int world) { return WorldTable::Of(world).scene; }

void SceneLoader::OnFirstFrame() {
    const auto key = SaveKeys::LastWorld();
    // A world again only while the player level still opens it.
    GetEngine().Scenes().LoadSceneAsync(
        SceneOf(SavedStateCheck::LoadChoice(GetEngine().Prefs(), key, SaveRule::World)));
}

}  // namespace corvalen

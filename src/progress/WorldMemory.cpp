// The remembered world.
#include "progress/WorldMemory.h"

#include "economy/SaveKeys.h"
#include "platform/core/Engine.h"
#include "progress/WorldController.h"

namespace corvalen {

// With no world controller the stored number is left alone, so the world remembered earlier still
// stands.
void WorldMemory::OnFirstFrame() {
    if (WorldController::Instance != nullptr) {
        GetEngine().Prefs().SetInt(SaveKeys::LastWorld().name, WorldController::Instance->CurrentIdWorld);
    }
}

}  // namespace corvalen

// The delayed pool build.
#include "train/PoolSetup.h"

#include "train/PoolManager.h"

namespace corvalen {

void PoolSetup::OnFirstFrame() {
    Invoke(BuildDelay, [this] { Initialize(); });
}

void PoolSetup::Initialize() { PoolManager::Initialize(GetEngine(), pools); }

}  // namespace corvalen

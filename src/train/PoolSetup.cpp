// The delayed pool build, and the fare labels' room made as the world starts.
#include "train/PoolSetup.h"

#include "train/FareLabelPool.h"
#include "train/PoolManager.h"

namespace corvalen {

void PoolSetup::OnFirstFrame() {
    // Every controller and car of the world exists by now, so its fullest game is known before anything is paid.
    FareLabelPool& labels = FareLabelPool::Of(GetEngine());
    labels.Reserve(FareLabelPool::MostShown(FareLabelPool::FullestGame(GetEngine())));
    Invoke(BuildDelay, [this] { Initialize(); });
}

void PoolSetup::Initialize() { PoolManager::Initialize(GetEngine(), pools); }

}  // namespace corvalen

// The dispatcher's bookkeeping of the requested reward.
#include "services/AdsController.h"

namespace corvalen {

AdsController* AdsController::Instance = nullptr;

void AdsController::ShowVideo(typeAd kind) { CurTypeAd = kind; }

void AdsController::OnCreated() { Instance = this; }

void AdsController::OnDestroyed() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

}  // namespace corvalen

// Forwarding to the current dispatcher; with none (between scenes) a notification is dropped.
#include "services/AdsListener.h"

#include "services/AdsController.h"

namespace corvalen {

// Hands out one function-local listener and relays its callbacks to the dispatcher. Each override
// reads AdsController::Instance at the moment of the call instead of keeping a pointer, so a
// single registration with the service serves successive controllers. Arguments pass through
// unchanged, and OnVideoFinished is the callback that can lead to a payment.
AdsListener& AdsListener::Process() {
    static AdsListener listener;
    return listener;
}

void AdsListener::OnVideoReady(const std::string& placement) {
    if (AdsController::Instance != nullptr) {
        AdsController::Instance->OnVideoReady(placement);
    }
}

void AdsListener::OnVideoStarted(const std::string& placement) {
    if (AdsController::Instance != nullptr) {
        AdsController::Instance->OnVideoStarted(placement);
    }
}

void AdsListener::OnVideoError(const std::string& message) {
    if (AdsController::Instance != nullptr) {
        AdsController::Instance->OnVideoError(message);
    }
}

void AdsListener::OnVideoFinished(const std::string& placement, platform::VideoResult result) {
    if (AdsController::Instance != nullptr) {
        AdsController::Instance->OnVideoFinished(placement, result);
    }
}

}  // namespace corvalen

// The recording social-network service: calls are noted by name; the pending start waits for Complete.
// A start asked for while one is under way is noted but, as with the real service, starts nothing.
#include "platform/services/RecordingSocialNetwork.h"

#include <algorithm>
#include <utility>

namespace corvalen::platform {

bool RecordingSocialNetwork::IsInitialized() const {
    calls_.emplace_back(IsInitializedCall);
    return initialized_;
}

void RecordingSocialNetwork::Initialize(std::function<void()> onInitialized) {
    calls_.emplace_back(InitializeCall);
    if (pending_) {
        return;
    }
    pending_ = true;
    onInitialized_ = std::move(onInitialized);
}

void RecordingSocialNetwork::ActivateApp() { calls_.emplace_back(ActivateAppCall); }

bool RecordingSocialNetwork::Complete(bool succeeded) {
    if (!pending_) {
        return false;
    }
    pending_ = false;
    initialized_ = succeeded;
    std::function<void()> callback = std::move(onInitialized_);
    onInitialized_ = nullptr;
    if (callback) {
        callback();
    }
    return true;
}

int RecordingSocialNetwork::CountOf(const std::string& call) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

}  // namespace corvalen::platform

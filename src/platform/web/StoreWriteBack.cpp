// A failed copy is not retried on its own: storage that is full stays full until the player frees some, and the
// next save point tries again with everything since.
#include "platform/web/StoreWriteBack.h"

namespace corvalen::platform {

void StoreWriteBack::Request() {
    if (available_) {
        pending_ = true;
    }
}

bool StoreWriteBack::TakeStart() {
    if (!available_ || writing_ || !pending_) {
        return false;
    }
    pending_ = false;
    writing_ = true;
    return true;
}

void StoreWriteBack::Finished(bool ok, const std::string& reason) {
    if (!writing_) {
        return;
    }
    writing_ = false;
    if (ok) {
        ++copies_;
        failure_.clear();
    } else {
        failure_ = reason.empty() ? std::string("the browser refused to store the game") : reason;
    }
}

}  // namespace corvalen::platform

// A copy that lands after a failed one writes every file again (the page's script forgets what it had copied when
// one fails), so its landing means the folder is whole in IndexedDB again.
#include "platform/web/portable/StoreWriteBack.h"

namespace corvalen::platform {

void StoreWriteBack::Started() {
    if (available_) {
        ++inFlight_;
    }
}

void StoreWriteBack::Finished(bool ok, const std::string& reason) {
    if (inFlight_ == 0) {
        return;  // not one of ours
    }
    --inFlight_;
    if (ok) {
        ++copies_;
        failure_.clear();
    } else {
        failure_ = reason.empty() ? std::string("the browser refused to store the game") : reason;
    }
}

}  // namespace corvalen::platform

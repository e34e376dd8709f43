// One save point as a scope: every saver that writes and flushes inside it lands in a single commit.
// The engine opens one around each application notification; a world switch opens one around its announcement.
#pragma once

#include "platform/store/Preferences.h"

namespace corvalen::platform {

class SaveBatch {
public:
    explicit SaveBatch(Preferences& prefs) : prefs_(&prefs) { prefs_->BeginBatch(); }
    ~SaveBatch() { End(); }
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    // Closes the batch now: true when nothing needed saving or the commit succeeded. Later calls return true.
    bool End() {
        Preferences* prefs = prefs_;
        prefs_ = nullptr;
        return prefs == nullptr || prefs->EndBatch();
    }

private:
    Preferences* prefs_;
};

}  // namespace corvalen::platform

// The game's data folder in the browser: /data, which the page's script has filled from IndexedDB before the game
// starts (web/page-start.js), and which is copied back to IndexedDB after every save point. Where the browser
// refuses storage the folder lives in memory only, and the page says that progress cannot be kept.
#pragma once

#include <string>

#include "platform/web/portable/StoreWriteBack.h"

namespace corvalen::platform {

class WebStorage {
public:
    static constexpr const char* Folder = "/data";

    // What the page's script found before main ran.
    WebStorage();
    ~WebStorage();
    WebStorage(const WebStorage&) = delete;
    WebStorage& operator=(const WebStorage&) = delete;

    // Whether the folder is kept in IndexedDB; when not, why (the page shows it).
    bool Persistent() const { return writeBack_.Available(); }
    const std::string& Refusal() const { return refusal_; }

    // A save point may have changed the folder: what changed is handed to IndexedDB now, before anything else
    // runs, so a page closed right after still keeps it.
    void Saved();
    // The running copy ended (called from the page's script).
    void CopyEnded(bool ok);
    const StoreWriteBack& WriteBack() const { return writeBack_; }
    // {"persistent":true,"writing":false,"copies":3,"failure":""}, for the page's test hook.
    std::string StateJson() const;

private:
    std::string refusal_;
    StoreWriteBack writeBack_;
};

}  // namespace corvalen::platform

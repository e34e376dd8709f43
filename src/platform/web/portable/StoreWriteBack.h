// The copies of the data folder from the browser's memory to IndexedDB, as the page's script reports them: each
// save point hands one to the browser at once (a page may be unloaded right after, so none may wait for another;
// IndexedDB keeps their order), and the game is kept once every copy handed over has landed.
#pragma once

#include <cstdint>
#include <string>

namespace corvalen::platform {

class StoreWriteBack {
public:
    // Without persistent storage (a private window, storage blocked) nothing is ever copied, and Kept() is false.
    explicit StoreWriteBack(bool storageAvailable) : available_(storageAvailable) {}

    // A copy was handed to the browser.
    void Started();
    // A copy handed over has landed (ok) or failed; a failure is kept until a later copy lands.
    void Finished(bool ok, const std::string& reason);

    bool Available() const { return available_; }
    bool Writing() const { return inFlight_ > 0; }
    // Every save point so far has reached IndexedDB.
    bool Kept() const { return available_ && inFlight_ == 0 && failure_.empty(); }
    // Why the last copy failed; empty once one has landed since.
    const std::string& Failure() const { return failure_; }
    std::uint64_t Copies() const { return copies_; }

private:
    bool available_;
    int inFlight_ = 0;
    std::string failure_;
    std::uint64_t copies_ = 0;
};

}  // namespace corvalen::platform

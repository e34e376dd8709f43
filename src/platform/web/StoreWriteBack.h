// When the data folder is copied from the browser's memory to IndexedDB: after every save point, one copy at a time
// (the browser's copy is asynchronous), and once more after a copy that ran while a newer save point came, so the
// last save point always reaches IndexedDB. It only keeps the count; the page's script does the copying.
#pragma once

#include <cstdint>
#include <string>

namespace corvalen::platform {

class StoreWriteBack {
public:
    // Without persistent storage (a private window, storage blocked) nothing is ever copied, and Kept() is false.
    explicit StoreWriteBack(bool storageAvailable) : available_(storageAvailable) {}

    // A save point changed the folder.
    void Request();
    // Whether a copy should start now: one was asked for and none is running. True marks it running.
    bool TakeStart();
    // The running copy ended; a failure is kept until a later copy succeeds, and the change is asked for again
    // at the next save point.
    void Finished(bool ok, const std::string& reason);

    bool Available() const { return available_; }
    bool Writing() const { return writing_; }
    // Every save point so far has reached IndexedDB.
    bool Kept() const { return available_ && !pending_ && !writing_ && failure_.empty(); }
    // Why the last copy failed; empty once one has succeeded since.
    const std::string& Failure() const { return failure_; }
    std::uint64_t Copies() const { return copies_; }

private:
    bool available_;
    bool pending_ = false;
    bool writing_ = false;
    std::string failure_;
    std::uint64_t copies_ = 0;
};

}  // namespace corvalen::platform

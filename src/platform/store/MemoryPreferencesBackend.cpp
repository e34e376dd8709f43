// The in-memory preferences backend: a map standing in for the durable file.
// A failing commit changes nothing, as a real transaction that rolls back.
#include "platform/store/MemoryPreferencesBackend.h"

namespace corvalen::platform {

// Keeps entries in an ordered map that plays the durable copy. Load returns a copy of that map,
// and Commit applies one batch to it, unless the matching failure reason is set. Both look at
// their reason on entry, so a fault can be set or healed between two calls.
MemoryPreferencesBackend::MemoryPreferencesBackend(const std::vector<Entry>& stored) {
    for (const Entry& entry : stored) {
        stored_.insert_or_assign(entry.key, entry.value);
    }
}

PreferencesBackend::LoadResult MemoryPreferencesBackend::Load() {
    LoadResult result;
    if (!loadFailure_.empty()) {
        result.ok = false;
        result.reason = loadFailure_;
        return result;
    }
    result.entries = StoredEntries();
    return result;
}

PreferencesBackend::CommitResult MemoryPreferencesBackend::Commit(bool eraseAll, const std::vector<Entry>& changed) {
    ++commitCalls_;
    lastEraseAll_ = eraseAll;
    lastChanged_ = changed;
    CommitResult result;
    if (!commitFailure_.empty()) {
        result.ok = false;
        result.reason = commitFailure_;
        return result;
    }
    // Erasing comes before storing, so entries of the same batch survive it: with a and b stored,
    // an erase plus a change to b leaves b alone.
    if (eraseAll) {
        stored_.clear();
    }
    for (const Entry& entry : changed) {
        stored_.insert_or_assign(entry.key, entry.value);
    }
    return result;
}

std::vector<PreferencesBackend::Entry> MemoryPreferencesBackend::StoredEntries() const {
    std::vector<Entry> entries;
    entries.reserve(stored_.size());
    for (const auto& [key, value] : stored_) {
        entries.push_back(Entry{key, value});
    }
    return entries;
}

}  // namespace corvalen::platform

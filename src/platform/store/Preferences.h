// The key-value preferences store the game saves its whole state in: integers, floats and texts under text keys.
// Every key lives in memory, so reads never touch the disk; Flush makes all writes so far durable at once.
#pragma once

#include "platform/store/PreferencesBackend.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvalen::platform {

class Preferences {
public:
    // Loads every stored value from the backend. When the backend cannot be read the store starts
    // empty, says so in the log, and never commits, so the unread values cannot be overwritten.
    explicit Preferences(std::unique_ptr<PreferencesBackend> backend);

    // A store that keeps nothing beyond the process: headless runs and tests.
    static Preferences InMemory();

    Preferences(Preferences&&) = default;
    Preferences& operator=(Preferences&&) = default;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    // Unflushed writes are dropped: only Flush makes anything durable.
    ~Preferences() = default;

    // A key that is absent, or stored with another kind, reads as the caller's default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    // Every key with its value, in key order: what an export of the saved game holds.
    std::vector<PreferencesBackend::Entry> Entries() const;

    // Visible to reads at once; a write of another kind replaces the key's kind.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Empties the store at once; the next successful Flush erases the durable copy too.
    void DeleteAll();

    // Makes every write so far durable, all or nothing. On failure one line with the reason goes to
    // the log, the values stay in memory and the next Flush tries again. Never throws.
    // Inside a save batch it only asks for the batch's commit and returns true: the batch's end reports it.
    bool Flush();

    // A save point gathers the keys of every saver into one transaction, so a kill at any instant leaves the
    // durable copy at one save point or the next, never between two savers. Batches nest; the outermost
    // end commits, once, when any Flush was asked for inside. Use SaveBatch rather than these two.
    void BeginBatch() { ++batchDepth_; }
    bool EndBatch();
    bool InBatch() const { return batchDepth_ > 0; }

    // Keys written since the last successful Flush.
    std::size_t PendingCount() const { return dirtyCount_; }
    // Rises at every save point: each time the writes so far were to be made durable (a Flush outside a batch, the
    // end of a batch a Flush was asked in), whether or not anything had changed or the commit succeeded.
    std::uint64_t SavePoints() const { return savePoints_; }

private:
    using Value = PreferencesBackend::Value;

    struct Slot {
        Value value;
        bool dirty = false;
    };

    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    bool Commit();

    std::unique_ptr<PreferencesBackend> backend_;
    // An ordered map because it can be searched with a string_view without building a string;
    // unordered lookup by string_view needs transparent hashing that not every library we build with has.
    std::map<std::string, Slot, std::less<>> values_;
    std::size_t dirtyCount_ = 0;
    std::uint64_t savePoints_ = 0;
    bool eraseAllPending_ = false;
    int batchDepth_ = 0;
    bool batchFlushAsked_ = false;
    bool loaded_ = true;
    std::string loadFailure_;
};

}  // namespace corvalen::platform

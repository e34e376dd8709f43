// A preferences backend that keeps its durable copy in memory: for tests and headless simulations.
// It records what each commit made durable and can be told to fail, so the store's handling can be checked.
#pragma once

#include "platform/store/PreferencesBackend.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace corvalen::platform {

class MemoryPreferencesBackend final : public PreferencesBackend {
public:
    MemoryPreferencesBackend() = default;
    // Starts as if these entries had been committed in an earlier run.
    explicit MemoryPreferencesBackend(const std::vector<Entry>& stored);

    LoadResult Load() override;
    CommitResult Commit(bool eraseAll, const std::vector<Entry>& changed) override;

    // What the successful commits made durable.
    const std::map<std::string, Value, std::less<>>& Stored() const { return stored_; }
    // The durable copy as entries, ready to start another backend with, as a restart would.
    std::vector<Entry> StoredEntries() const;

    // Every commit attempt, successful or not.
    int CommitCalls() const { return commitCalls_; }
    bool LastEraseAll() const { return lastEraseAll_; }
    const std::vector<Entry>& LastChanged() const { return lastChanged_; }

    // A non-empty reason makes every later Load or Commit fail with it; an empty one heals the fault.
    void FailLoads(std::string reason) { loadFailure_ = std::move(reason); }
    void FailCommits(std::string reason) { commitFailure_ = std::move(reason); }

private:
    std::map<std::string, Value, std::less<>> stored_;
    int commitCalls_ = 0;
    bool lastEraseAll_ = false;
    std::vector<Entry> lastChanged_;
    std::string loadFailure_;
    std::string commitFailure_;
};

}  // namespace corvalen::platform

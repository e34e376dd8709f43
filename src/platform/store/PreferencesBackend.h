// Where the preferences store keeps its values between runs: the interface the store talks to.
// A backend only loads everything once and commits batches atomically; the store itself does the rest.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace corvalen::platform {

class PreferencesBackend {
public:
    // Every stored value has exactly one of these kinds; the index of the alternative is its kind.
    using Value = std::variant<std::int32_t, float, std::string>;

    struct Entry {
        std::string key;
        Value value;
    };

    struct LoadResult {
        bool ok = true;
        std::string reason;  // why the stored values could not be read, when !ok
        std::vector<Entry> entries;
    };

    struct CommitResult {
        bool ok = true;
        std::string reason;  // why nothing was made durable, when !ok
    };

    virtual ~PreferencesBackend() = default;

    // Every stored entry. A failure means the stored values exist but cannot be read, so the caller
    // must not commit over them: an empty store is a success with no entries.
    virtual LoadResult Load() = 0;

    // Makes one batch durable, all or nothing: when eraseAll is set every stored entry is removed
    // first, then the changed entries are stored, replacing any entry of the same key and any kind.
    virtual CommitResult Commit(bool eraseAll, const std::vector<Entry>& changed) = 0;
};

}  // namespace corvalen::platform

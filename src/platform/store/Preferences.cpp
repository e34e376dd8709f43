// The preferences store: the in-memory copy, the set of keys changed since the last durable commit,
// and the pending erase-all, all sent to the backend as one transaction by Flush.
#include "platform/store/Preferences.h"

#include "platform/base/Log.h"
#include "platform/store/MemoryPreferencesBackend.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <utility>

namespace corvalen::platform {

namespace {

static_assert(sizeof(int) == sizeof(std::int32_t), "the store's integers are 32-bit");

// Bit equality, so that rewriting 0.0 over -0.0, or one NaN over another, still counts as a change.
bool SameValue(const PreferencesBackend::Value& a, const PreferencesBackend::Value& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof(float)) == 0;
    }
    return a == b;
}

}  // namespace

Preferences::Preferences(std::unique_ptr<PreferencesBackend> backend) : backend_(std::move(backend)) {
    // A null backend is replaced by an empty in-memory one, so backend_ can be used below and in
    // Commit without a check.
    if (!backend_) {
        backend_ = std::make_unique<MemoryPreferencesBackend>();
    }
    PreferencesBackend::LoadResult loaded;
    // An exception from Load is turned into an ordinary failed result, so both kinds of failure
    // take the one path below.
    try {
        loaded = backend_->Load();
    } catch (const std::exception& error) {
        loaded.ok = false;
        loaded.reason = error.what();
    } catch (...) {
        loaded.ok = false;
        loaded.reason = "unknown error";
    }
    if (!loaded.ok) {
        // Commit reads this flag and refuses to write, so a session that began from defaults
        // cannot replace stored values it never saw. Reads and writes in memory still work.
        loaded_ = false;
        loadFailure_ = loaded.reason;
        Log::Write("Preferences: could not load the saved values: " + loadFailure_ +
                   ". Starting from defaults; nothing will be saved this session.");
        return;
    }
    // Loaded slots start clean, as the backend already holds them. If a key comes twice, the later
    // entry wins.
    for (PreferencesBackend::Entry& entry : loaded.entries) {
        values_.insert_or_assign(std::move(entry.key), Slot{std::move(entry.value), false});
    }
}

Preferences Preferences::InMemory() {
    return Preferences(std::make_unique<MemoryPreferencesBackend>());
}

// Null means the key is absent. The pointer refers into values_, so it must not be kept across
// DeleteAll.
const Preferences::Value* Preferences::Find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second.value;
}

// No conversion between types: a key holding the float 2.5 or the string "7" gives defaultValue
// here, though HasKey is true for it.
int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const Value* value = Find(key);
    const std::int32_t* stored = value ? std::get_if<std::int32_t>(value) : nullptr;
    return stored ? *stored : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    const float* stored = value ? std::get_if<float>(value) : nullptr;
    return stored ? *stored : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    const std::string* stored = value ? std::get_if<std::string>(value) : nullptr;
    return stored ? *stored : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::vector<PreferencesBackend::Entry> Preferences::Entries() const {
    std::vector<PreferencesBackend::Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, slot] : values_) {
        entries.push_back({key, slot.value});
    }
    return entries;
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, Value(std::in_place_type<std::int32_t>, value));
}

void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, Value(std::in_place_type<float>, value));
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, Value(std::in_place_type<std::string>, value));
}

// Keeps dirtyCount_ equal to the number of dirty slots, which Commit relies on to see whether
// there is anything to write.
void Preferences::Set(std::string_view key, Value value) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), Slot{std::move(value), true});
        ++dirtyCount_;
        return;
    }
    Slot& slot = found->second;
    // The game saves the same values on every pause; an unchanged value costs no disk write.
    if (SameValue(slot.value, value)) {
        return;
    }
    slot.value = std::move(value);
    // A key is counted once however often it changes: 1 to 2 to 3 between commits adds one. Going
    // back to 1 leaves it dirty, since the committed value is not remembered here.
    if (!slot.dirty) {
        slot.dirty = true;
        ++dirtyCount_;
    }
}

// Only memory changes here; the backend is erased by the next successful Commit. The dirty slots
// go with the map, so their count returns to zero.
void Preferences::DeleteAll() {
    values_.clear();
    dirtyCount_ = 0;
    eraseAllPending_ = true;
}

// Inside a batch, true means only that the request was noted; the result of the write comes from
// the EndBatch that closes the outermost batch.
bool Preferences::Flush() {
    if (batchDepth_ > 0) {
        batchFlushAsked_ = true;
        return true;
    }
    return Commit();
}

bool Preferences::EndBatch() {
    // The zero test comes first, so an unmatched call cannot take the depth below zero. With depth
    // 2 and a Flush asked for, the first call leaves 1 and writes nothing; the second reaches 0
    // and commits once.
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !batchFlushAsked_) {
        return true;
    }
    batchFlushAsked_ = false;
    return Commit();
}

bool Preferences::Commit() {
    // Counted before the early returns, so a save point with nothing to write, or one that fails,
    // counts too.
    ++savePoints_;
    if (dirtyCount_ == 0 && !eraseAllPending_) {
        return true;
    }
    if (!loaded_) {
        Log::Write("Preferences: could not save: the saved values could not be loaded at start (" + loadFailure_ +
                   "), so the store is left as it is.");
        return false;
    }
    // Values are copied, not moved, because the slots must stay whole if the commit fails. After
    // DeleteAll every remaining slot was set later and is dirty, so this list is then the whole
    // new content.
    std::vector<PreferencesBackend::Entry> changed;
    changed.reserve(dirtyCount_);
    for (const auto& [key, slot] : values_) {
        if (slot.dirty) {
            changed.push_back(PreferencesBackend::Entry{key, slot.value});
        }
    }
    PreferencesBackend::CommitResult result;
    try {
        result = backend_->Commit(eraseAllPending_, changed);
    } catch (const std::exception& error) {
        result.ok = false;
        result.reason = error.what();
    } catch (...) {
        result.ok = false;
        result.reason = "unknown error";
    }
    if (!result.ok) {
        Log::Write("Preferences: could not save: " + result.reason +
                   ". The changes are kept and saving is tried again at the next save.");
        return false;
    }
    // Reached only once the backend reports success. Until then the dirty flags and the pending
    // erase stay, so the next Commit sends the same changes again with any newer ones.
    for (auto& entry : values_) {
        entry.second.dirty = false;
    }
    dirtyCount_ = 0;
    eraseAllPending_ = false;
    return true;
}

}  // namespace corvalen::platform

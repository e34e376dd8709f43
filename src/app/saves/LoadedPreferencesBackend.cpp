// Passes everything through to the real backend; only the first load is answered from what was read at start,
// so the store never logs a load failure of its own for a game that stops on it anyway.
#include "app/saves/LoadedPreferencesBackend.h"

#include <exception>
#include <utility>

namespace corvalen::app {

LoadedPreferencesBackend::LoadedPreferencesBackend(std::unique_ptr<platform::PreferencesBackend> backend)
    : backend_(std::move(backend)) {
    if (!backend_) {
        failure_ = "no preferences backend was given";
        return;
    }
    // The store guards its own load the same way: a backend that throws is one that cannot be read.
    LoadResult loaded;
    try {
        loaded = backend_->Load();
    } catch (const std::exception& error) {
        loaded = LoadResult{false, error.what(), {}};
    } catch (...) {
        loaded = LoadResult{false, "unknown error", {}};
    }
    if (!loaded.ok) {
        failure_ = loaded.reason.empty() ? std::string("the store gave no reason") : std::move(loaded.reason);
        return;
    }
    entries_ = std::move(loaded.entries);
}

platform::PreferencesBackend::LoadResult LoadedPreferencesBackend::Load() {
    if (!handedOver_) {
        handedOver_ = true;
        return LoadResult{failure_.empty(), failure_, std::move(entries_)};
    }
    if (!backend_) {
        return LoadResult{false, failure_, {}};
    }
    return backend_->Load();
}

platform::PreferencesBackend::CommitResult LoadedPreferencesBackend::Commit(bool eraseAll,
                                                                            const std::vector<Entry>& changed) {
    if (!backend_) {
        return CommitResult{false, failure_};
    }
    return backend_->Commit(eraseAll, changed);
}

}  // namespace corvalen::app

// Loads go straight through; a commit is reported only once the wrapped backend says it is durable.
#include "platform/web/portable/WriteBackPreferencesBackend.h"

#include <utility>

namespace corvalen::platform {

WriteBackPreferencesBackend::WriteBackPreferencesBackend(std::unique_ptr<PreferencesBackend> backend,
                                                         std::function<void()> committed)
    : backend_(std::move(backend)), committed_(std::move(committed)) {}

PreferencesBackend::LoadResult WriteBackPreferencesBackend::Load() { return backend_->Load(); }

PreferencesBackend::CommitResult WriteBackPreferencesBackend::Commit(bool eraseAll, const std::vector<Entry>& changed) {
    CommitResult result = backend_->Commit(eraseAll, changed);
    if (result.ok && committed_) {
        committed_();
    }
    return result;
}

}  // namespace corvalen::platform

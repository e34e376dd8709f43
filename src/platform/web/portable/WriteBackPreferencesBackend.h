// A preferences backend that reports each commit that succeeded, so the page can copy the store file from the
// browser's memory to IndexedDB after every save point, and only after one that really happened.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/store/PreferencesBackend.h"

namespace corvalen::platform {

class WriteBackPreferencesBackend final : public PreferencesBackend {
public:
    // committed runs after every successful commit of backend, never after a failed one.
    WriteBackPreferencesBackend(std::unique_ptr<PreferencesBackend> backend, std::function<void()> committed);

    LoadResult Load() override;
    CommitResult Commit(bool eraseAll, const std::vector<Entry>& changed) override;

private:
    std::unique_ptr<PreferencesBackend> backend_;
    std::function<void()> committed_;
};

}  // namespace corvalen::platform

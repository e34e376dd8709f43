// A preferences backend read before the store is made: the game stops with the reason when the saved values
// cannot be read, before any store exists to play a blank game on, and the store gets the values read once.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/PreferencesBackend.h"

namespace corvalen::app {

class LoadedPreferencesBackend final : public platform::PreferencesBackend {
public:
    // Loads backend at once; Failure() says how that went.
    explicit LoadedPreferencesBackend(std::unique_ptr<platform::PreferencesBackend> backend);

    // Why the saved values could not be read, naming the cause and the fix; empty when they were read.
    const std::string& Failure() const { return failure_; }
    // How many entries the first load read, until they are handed over.
    std::size_t LoadedCount() const { return entries_.size(); }
    // The entries the first load read, until they are handed over.
    const std::vector<Entry>& Loaded() const { return entries_; }

    // The first call hands over what was loaded at construction; later ones load again.
    LoadResult Load() override;
    CommitResult Commit(bool eraseAll, const std::vector<Entry>& changed) override;

private:
    std::unique_ptr<platform::PreferencesBackend> backend_;
    std::string failure_;
    std::vector<Entry> entries_;
    bool handedOver_ = false;
};

}  // namespace corvalen::app

// The desktop's save transfer for the settings window: one file beside the store, written by Export and read by
// Import, with the same file format, checks, backup and single commit as --export-save and --import-save.
#pragma once

#include <string>

#include "app/saves/SaveFile.h"
#include "platform/services/SaveTransferService.h"

namespace corvalen::platform {
class Engine;
class SqlitePreferencesBackend;
}  // namespace corvalen::platform

namespace corvalen::app {

class DesktopSaveTransfer final : public platform::SaveTransferService {
public:
    static constexpr const char* FileName = SaveFile::WindowName;

    // store is the running game's store file, copied before an import; folder is where the file lives.
    DesktopSaveTransfer(platform::Engine& engine, platform::SqlitePreferencesBackend& store, std::string folder);

    void Export(Done done) override;
    void Import(Done done) override;
    std::string Where() const override;

private:
    platform::Engine& engine_;
    platform::SqlitePreferencesBackend& store_;
    std::string folder_;
};

}  // namespace corvalen::app

// The browser's save transfer for the settings window: Export hands the page the same file the desktop writes, which
// it offers as a download; Import asks the page for a file picker and, once a file is chosen, checks and replaces the
// saved game as the desktop does. The copy to IndexedDB follows the import's commit, so a reload keeps it.
#pragma once

#include <string>
#include <string_view>

#include "platform/services/SaveTransferService.h"

namespace corvalen::platform {
class Engine;
class SqlitePreferencesBackend;
}  // namespace corvalen::platform

namespace corvalen::app {

class WebSaveTransfer final : public platform::SaveTransferService {
public:
    // store is the running game's store file in the page's data folder, copied there before an import.
    WebSaveTransfer(platform::Engine& engine, platform::SqlitePreferencesBackend& store);
    ~WebSaveTransfer() override;
    WebSaveTransfer(const WebSaveTransfer&) = delete;
    WebSaveTransfer& operator=(const WebSaveTransfer&) = delete;

    void Export(Done done) override;
    // Answers later, when the page's picker does: Chosen or NotChosen.
    void Import(Done done) override;
    std::string Where() const override;

    // The page's answers to the picker (web/page-saves.js). name is the chosen file's own name.
    void Chosen(const std::string& name, std::string_view bytes);
    void Unreadable(const std::string& name, const std::string& reason);
    void NotChosen();

private:
    // The import waiting for the picker; empty when none is.
    Done picking_;
    platform::Engine& engine_;
    platform::SqlitePreferencesBackend& store_;
};

}  // namespace corvalen::app

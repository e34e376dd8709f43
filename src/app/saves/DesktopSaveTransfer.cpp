// Export runs a save point first, so the file holds the game as it is now, not as it was last saved; Import reads
// and checks the file before anything is touched, and then replaces the running game's keys (RunningGameSave).
#include "app/saves/DesktopSaveTransfer.h"

#include <utility>
#include <vector>

#include "app/startup/MessageLine.h"
#include "app/saves/RunningGameSave.h"
#include "app/saves/SaveFileCheck.h"
#include "app/saves/SaveTransfer.h"
#include "platform/core/Engine.h"

namespace corvalen::app {

DesktopSaveTransfer::DesktopSaveTransfer(platform::Engine& engine, platform::SqlitePreferencesBackend& store,
                                         std::string folder)
    : engine_(engine), store_(store), folder_(std::move(folder)) {}

std::string DesktopSaveTransfer::Where() const { return folder_ + "/" + FileName; }

void DesktopSaveTransfer::Export(Done done) {
    std::vector<SaveTransfer::Entry> entries;
    std::string error;
    if (!RunningGameSave::SaveNow(engine_, entries, error)) {
        done(false, error);
        return;
    }
    entries = SaveFileCheck::Exported(entries, engine_.GetCulture());
    if (!SaveTransfer::WriteFile(Where(), entries, error)) {
        done(false, "Nothing was exported: " + error);
        return;
    }
    done(true, "Exported " + std::to_string(entries.size()) + " saved keys to\n" + Where());
}

void DesktopSaveTransfer::Import(Done done) {
    std::vector<SaveTransfer::Entry> entries;
    std::string error;
    if (!SaveTransfer::ReadFile(Where(), engine_.GetCulture(), entries, error)) {
        done(false, "Nothing was imported: " + error);
        return;
    }
    const RunningGameSave::Replaced replaced =
        RunningGameSave::Replace(engine_, store_, entries, MessageLine::Path(Where()));
    done(replaced.ok, replaced.line);
}

}  // namespace corvalen::app

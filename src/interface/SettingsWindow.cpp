// The settings window's buttons. The transfer may answer later (a web file picker), so the answer is shown
// only while this component lives: an import restarts the world, and this window with it.
#include "interface/SettingsWindow.h"

#include "interface/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/services/SaveTransferService.h"

namespace corvalen {

namespace {

constexpr const char* NoTransfer = "This version of the game cannot export or import saves.";

}  // namespace

void SettingsWindow::Show(const std::string& line) {
    status_ = line;
    if (StatusLabel != nullptr) {
        StatusLabel->SetText(line);
    }
}

void SettingsWindow::Open() {
    const auto* transfer = GetEngine().FindService<platform::SaveTransferService>();
    Show(transfer != nullptr ? "Export writes and Import reads\n" + transfer->Where() : NoTransfer);
    if (window != nullptr) {
        window->OpenNormalWindow();
    }
}

void SettingsWindow::Close() {
    if (window != nullptr) {
        window->CloseWindow();
    }
}

void SettingsWindow::ExportSave() {
    auto* transfer = GetEngine().FindService<platform::SaveTransferService>();
    if (transfer == nullptr) {
        Show(NoTransfer);
        return;
    }
    transfer->Export([this, life = Life()](bool, const std::string& line) {
        if (platform::IsAlive(life)) {
            Show(line);
        }
    });
}

void SettingsWindow::ImportSave() {
    auto* transfer = GetEngine().FindService<platform::SaveTransferService>();
    if (transfer == nullptr) {
        Show(NoTransfer);
        return;
    }
    transfer->Import([this, life = Life()](bool, const std::string& line) {
        if (platform::IsAlive(life)) {
            Show(line);
        }
    });
}

}  // namespace corvalen

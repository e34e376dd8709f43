// The settings window's buttons. The transfer may answer later (a web file picker), so the answer is shown
// only while this component lives: an import restarts the world, and this window with it.
#include "interface/SettingsWindow.h"

#include "interface/QrPicture.h"
#include "interface/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/services/SaveCodeService.h"
#include "platform/services/SaveTransferService.h"

namespace corvalen {

namespace {

// Connects the window's buttons to two optional platform services, one moving saves as files and
// one as codes. Most buttons look their service up through Find, which puts one of these lines in
// the status when it is absent, and pass Shown as the callback for the answer. A pasted or arrived
// code goes through Ask, which opens the replace question; ReplaceGame or KeepGame then answers
// it.
constexpr const char* NoTransfer = "This version of the game cannot export or import saves.";
constexpr const char* NoCode = "This version of the game cannot carry saves as codes.";

}  // namespace

// Keeps the line even without a label, so Status still reports it.
void SettingsWindow::Show(const std::string& line) {
    status_ = line;
    if (StatusLabel != nullptr) {
        StatusLabel->SetText(line);
    }
}

template <class Service>
Service* SettingsWindow::Find(const char* missing) {
    auto* service = GetEngine().FindService<Service>();
    if (service == nullptr) {
        Show(missing);
    }
    return service;
}

// The callback holds a life token besides this and checks it first, because this may be gone by
// the time a service answers.
std::function<void(bool, const std::string&)> SettingsWindow::Shown() {
    return [this, life = Life()](bool, const std::string& line) {
        if (platform::IsAlive(life)) {
            Show(line);
        }
    };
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
    if (auto* transfer = Find<platform::SaveTransferService>(NoTransfer)) {
        transfer->Export(Shown());
    }
}

void SettingsWindow::ImportSave() {
    if (auto* transfer = Find<platform::SaveTransferService>(NoTransfer)) {
        transfer->Import(Shown());
    }
}

void SettingsWindow::CopyCode() {
    if (auto* codes = Find<platform::SaveCodeService>(NoCode)) {
        codes->CopyCode(Shown());
    }
}

// Both a pasted code and one present at the start end here: a failed offer shows its line, a good
// one fills the question with both games' descriptions.
void SettingsWindow::Ask(bool ok, const std::string& line, const std::string& here, const std::string& code) {
    if (!ok) {
        Show(line);
        // The answer can come while the settings window is closed, and its status line would then
        // go unseen.
        if (window != nullptr && !window->IsOpen()) {
            window->OpenNormalWindow();
        }
        return;
    }
    if (ReplaceLabel != nullptr) {
        ReplaceLabel->SetText("THIS GAME\n" + here + "\n\nTHE CODE'S GAME\n" + code);
    }
    if (replaceWindow != nullptr) {
        replaceWindow->OpenNormalWindow();
    }
}

void SettingsWindow::PasteCode() {
    auto* codes = Find<platform::SaveCodeService>(NoCode);
    if (codes == nullptr) {
        return;
    }
    // Needs its own life check, since this callback takes an Offer and cannot use Shown.
    codes->PasteCode([this, life = Life()](const platform::SaveCodeService::Offer& offer) {
        if (platform::IsAlive(life)) {
            Ask(offer.ok, offer.line, offer.here, offer.code);
        }
    });
}

void SettingsWindow::OnFirstFrame() {
    auto* codes = GetEngine().FindService<platform::SaveCodeService>();
    // Looked up without Find, so a game without the service starts with no message in the status.
    if (codes == nullptr) {
        return;
    }
    if (const auto offer = codes->ArrivedOffer()) {
        Ask(offer->ok, offer->line, offer->here, offer->code);
    }
}

void SettingsWindow::ReplaceGame() {
    if (auto* codes = GetEngine().FindService<platform::SaveCodeService>()) {
        codes->Replace(Shown());
    }
}

void SettingsWindow::KeepGame() {
    if (auto* codes = GetEngine().FindService<platform::SaveCodeService>()) {
        codes->Keep();
    }
    // Closes the question even when no service was found to tell.
    if (replaceWindow != nullptr) {
        replaceWindow->CloseWindow();
    }
}

void SettingsWindow::ToPhone() {
    auto* codes = Find<platform::SaveCodeService>(NoCode);
    if (codes == nullptr) {
        return;
    }
    const platform::SaveCodeService::Picture picture = codes->ToPhone();
    if (!picture.ok) {
        Show(picture.line);
        // Returns before anything is replaced: the earlier address, picture and label stay, and
        // the phone window is not opened.
        return;
    }
    phoneAddress_ = picture.address;
    if (PhoneQr != nullptr) {
        PhoneQr->Show(picture.side, picture.dark);
    }
    if (PhoneLabel != nullptr) {
        PhoneLabel->SetText(picture.line);
    }
    if (phoneWindow != nullptr) {
        phoneWindow->OpenNormalWindow();
    }
}

void SettingsWindow::ClosePhone() {
    if (phoneWindow != nullptr) {
        phoneWindow->CloseWindow();
    }
    if (PhoneQr != nullptr) {
        // Besides hiding the pieces, this stops the picture's layout work on each frame;
        // phoneAddress_ keeps its value.
        PhoneQr->Clear();
    }
}

}  // namespace corvalen

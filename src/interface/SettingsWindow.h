// The settings window: opened from the display's settings button, it exports the saved game to a file and
// imports one, through the platform's save transfer, and says in its status line what happened.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/TextLabel.h"

namespace corvalen {

class QrPicture;
class Window;

class SettingsWindow : public platform::Component {
public:
    Window* window = nullptr;
    platform::TextLabel* StatusLabel = nullptr;
    // The question a pasted or arrived save code asks before it replaces the game, and its window.
    Window* replaceWindow = nullptr;
    platform::TextLabel* ReplaceLabel = nullptr;
    // TO PHONE's window: the QR code of the web address with the save code, and the line under it.
    Window* phoneWindow = nullptr;
    QrPicture* PhoneQr = nullptr;
    platform::TextLabel* PhoneLabel = nullptr;

    // Opens the window with a status line that says where the file goes.
    void Open();
    void Close();
    void ExportSave();
    void ImportSave();
    // COPY CODE, PASTE CODE (which asks first) and TO PHONE, through the platform's save code.
    void CopyCode();
    void PasteCode();
    void ToPhone();
    void ClosePhone();
    // The answers to the question: REPLACE imports the code, KEEP leaves the game as it is.
    void ReplaceGame();
    void KeepGame();

    // A code the game was opened with asks its question as soon as the world is there.
    void OnFirstFrame() override;

    // What TO PHONE last showed: the address in its QR code (empty when none).
    const std::string& PhoneAddress() const { return phoneAddress_; }

    const std::string& Status() const { return status_; }

private:
    void Show(const std::string& line);
    // The game's save service of that kind; none, with missing shown, in a version of the game without it.
    template <class Service>
    Service* Find(const char* missing);
    // A save service's answer, which may come later: shown only while this window still lives.
    std::function<void(bool, const std::string&)> Shown();
    void Ask(bool ok, const std::string& line, const std::string& here, const std::string& code);

    std::string status_;
    std::string phoneAddress_;
};

}  // namespace corvalen

// The settings window: opened from the display's settings button, it exports the saved game to a file and
// imports one, through the platform's save transfer, and says in its status line what happened.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/TextLabel.h"

namespace corvalen {

class Window;

class SettingsWindow : public platform::Component {
public:
    Window* window = nullptr;
    platform::TextLabel* StatusLabel = nullptr;

    // Opens the window with a status line that says where the file goes.
    void Open();
    void Close();
    void ExportSave();
    void ImportSave();

    const std::string& Status() const { return status_; }

private:
    void Show(const std::string& line);

    std::string status_;
};

}  // namespace corvalen

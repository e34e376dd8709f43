// The desktop's save code for the settings window: SDL's clipboard in a window (a headless run keeps its own, for
// scripts), the web address the store keeps (corvalen --web-address), and libqrencode for TO PHONE.
#pragma once

#include <memory>

#include "app/saves/SaveCodeTransfer.h"

namespace corvalen::app {

class DesktopSaveCode {
public:
    static constexpr const char* NoAddress =
        "No web address is set: serve the web version (scripts/web.sh serve prints its address), then give it "
        "with corvalen --web-address URL";

    static std::shared_ptr<SaveCodeTransfer> Make(platform::Engine& engine, platform::SqlitePreferencesBackend& store,
                                                  bool window);
};

}  // namespace corvalen::app

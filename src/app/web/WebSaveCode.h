// The page's save code for the settings window: the browser's clipboard (its answers come later, from the event
// loop), the page's own address for TO PHONE, and a code the page was opened with (ADDRESS#save=CODE), taken from
// the address bar at once so it is never kept there or in the history.
#pragma once

#include <memory>

#include "app/saves/SaveCodeTransfer.h"

namespace corvalen::app {

class WebSaveCode {
public:
    static std::shared_ptr<SaveCodeTransfer> Make(platform::Engine& engine, platform::SqlitePreferencesBackend& store);
};

}  // namespace corvalen::app

// Read from the game's own window controllers, which a scene without them (the staging scene) simply lacks.
#include "app/web/PageMessages.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include <emscripten/emscripten.h>

#include "app/script/GameStateDump.h"
#include "interface/UiController.h"
#include "interface/Window.h"
#include "interface/WindowsController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiSystem.h"

// clang-format off
EM_JS(void, corvalen_page_window_open, (int open), {
    if (Module.corvalenPage) {
        Module.corvalenPage.windowOpen(open !== 0);
    }
});
// clang-format on

namespace corvalen::app {

// The level-up window is asked for through its own controller first, so it counts as open even
// when WindowsController is absent.
bool PageMessages::WindowOpen() const {
    if (UiController::Instance != nullptr && UiController::Instance->IsLevelUpWindowOpen()) {
        return true;
    }
    if (WindowsController::Instance == nullptr) {
        return false;
    }
    const auto windows = WindowsController::Instance->All();
    return std::any_of(windows.begin(), windows.end(),
                       [](const Window* window) { return window != nullptr && window->IsOpen(); });
}

void PageMessages::AfterFrame() {
    const bool open = WindowOpen();
    // windowOpen_ starts false, so without told_ a first frame with nothing open would look
    // unchanged and the page would never hear its starting state. After that only a change crosses
    // into JavaScript.
    if (!told_ || open != windowOpen_) {
        told_ = true;
        windowOpen_ = open;
        corvalen_page_window_open(open ? 1 : 0);
    }
}

std::string PageMessages::DrawnLabels() const {
    std::string out = "{";
    std::map<std::string, bool> measured;
    for (const auto& item : platform::UiSystem::Of(engine_).DrawList()) {
        // The order matters: object is checked before Name() is called on it, and items without
        // runs drop out before their name is marked, so a later item of the same name can still be
        // measured. Looking a name up in measured adds it as false.
        if (item.kind != platform::UiDrawKind::Text || item.object == nullptr || item.runs.empty() ||
            measured[item.object->Name()]) {
            continue;
        }
        measured[item.object->Name()] = true;
        float smallest = item.runs.front().fontSize;
        for (const auto& run : item.runs) {
            smallest = std::min(smallest, run.fontSize);
        }
        // A smallest run of 20 with a vertical scale of 1.5 and a fit of 0.8 gives 24 pixels.
        const float pixels = smallest * item.pixelScale.y * item.fitScale;
        const auto* label = item.object->GetComponent<platform::TextLabel>();
        char numbers[160];
        std::snprintf(numbers, sizeof numbers, "\"pixels\":%.3f,\"box\":[%.3f,%.3f,%.3f,%.3f]", pixels, item.textRect.x,
                      item.textRect.y, item.textRect.width, item.textRect.height);
        // out holds just the opening brace until the first label is added, so a size above 1 means
        // a comma is due.
        out += (out.size() > 1 ? "," : "") + GameStateDump::Quote(item.object->Name()) +
               ":{\"text\":" + GameStateDump::Quote(label != nullptr ? label->Text() : std::string()) + "," + numbers +
               "}";
    }
    return out + "}";
}

}  // namespace corvalen::app

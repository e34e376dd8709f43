// Phone order for leaving and returning.
#include "platform/headless/HeadlessLifecycle.h"

#include "platform/core/Engine.h"

namespace corvalen::platform {

// Passes app transitions to the engine in a fixed order: focus goes before the pause begins and
// returns after it ends.
void HeadlessLifecycle::Leave(Engine& engine) {
    engine.NotifyFocus(false);
    engine.NotifyPause(true);
}

void HeadlessLifecycle::Return(Engine& engine) {
    engine.NotifyPause(false);
    engine.NotifyFocus(true);
}

void HeadlessLifecycle::Quit(Engine& engine) { engine.NotifyQuit(); }

}  // namespace corvalen::platform

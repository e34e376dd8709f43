// Button listeners. A click runs a copy of the list, so a listener may add or remove listeners, or destroy
// the button, without disturbing the click in progress.
#include "platform/ui/Button.h"

#include <utility>

#include "platform/ui/UiRect.h"

namespace corvalen::platform {

void Button::AddListener(std::function<void()> listener) {
    if (listener) {
        listeners_.push_back({std::move(listener), {}, false});
    }
}

void Button::AddListener(const Component& owner, std::function<void()> listener) {
    if (listener) {
        listeners_.push_back({std::move(listener), owner.Life(), true});
    }
}

bool Button::IsClickable() const { return interactable && IsActiveAndEnabled() && UiRect::IsShown(Object()); }

bool Button::Click() {
    if (!IsClickable()) {
        return false;
    }
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        if (!listener.owned || IsAlive(listener.owner)) {
            listener.call();
        }
    }
    return true;
}

}  // namespace corvalen::platform

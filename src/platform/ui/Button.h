// A clickable control: the operations a click runs, and whether it may be clicked now.
// Its hit area is its object's Image (or, with no Image, its rectangle); touches are routed by UiSystem.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace corvalen::platform {

// A click is a touch of the first finger that begins over the button and ends over it, the button being
// the topmost one there both times; it runs in the frame's input phase. A touch that lands on an element
// without a button of its own goes to the nearest button above that element, so a label on a button
// does not swallow its clicks.
class Button : public Component {
public:
    // A button that is not interactable still catches touches but runs nothing.
    bool interactable = true;

    // Listeners run in the order they were added.
    void AddListener(std::function<void()> listener);
    // The listener is dropped once owner is destroyed, so a button can outlive what it calls.
    void AddListener(const Component& owner, std::function<void()> listener);
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    // Whether a click would run now: interactable, enabled, and its object shown (see UiRect::IsShown).
    bool IsClickable() const;
    // A click from a script, at once: runs the listeners when the button is clickable, as a touch would,
    // whatever lies over it. Returns whether it ran them.
    bool Click();

private:
    struct Listener {
        std::function<void()> call;
        LifetimeWatch owner;
        bool owned = false;
    };

    std::vector<Listener> listeners_;
};

}  // namespace corvalen::platform

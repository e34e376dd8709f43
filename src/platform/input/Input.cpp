// Turning raw events into per-frame input. Events that would erase something the game has not yet seen
// (a release in the same frame as its press) are held back to the next frame.
#include "platform/input/Input.h"

#include <algorithm>

namespace corvalen::platform {

void Input::QueueKeyDown(Key key) { queue_.push_back({RawKind::KeyDown, key, 0, {}}); }
void Input::QueueKeyUp(Key key) { queue_.push_back({RawKind::KeyUp, key, 0, {}}); }
void Input::QueueTouchDown(int fingerId, Vector2 position) {
    queue_.push_back({RawKind::TouchDown, Key::A, fingerId, position});
}
void Input::QueueTouchMove(int fingerId, Vector2 position) {
    queue_.push_back({RawKind::TouchMove, Key::A, fingerId, position});
}
void Input::QueueTouchUp(int fingerId, Vector2 position) {
    queue_.push_back({RawKind::TouchUp, Key::A, fingerId, position});
}
void Input::QueueCancelTouches() { queue_.push_back({RawKind::CancelTouches, Key::A, 0, {}}); }

Touch* Input::FindTouch(int fingerId) {
    for (Touch& touch : touches_) {
        if (touch.fingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

void Input::BeginFrame() {
    down_.fill(false);
    // Touches that ended last frame are gone; the rest stand still until an event moves them.
    touches_.erase(
        std::remove_if(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
        touches_.end());
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
    }

    // The held-back events go to a list kept from frame to frame, which then trades places with the queue: both
    // keep their storage, so input costs no allocation once they have grown to a frame's events.
    std::vector<RawEvent>& later = later_;
    later.clear();
    std::array<bool, KeyCount> wentDownNow{};
    for (const RawEvent& event : queue_) {
        if (!later.empty()) {
            // Once one event is held back, every later one waits too, so their order is kept.
            later.push_back(event);
            continue;
        }
        const auto k = static_cast<std::size_t>(event.key);
        switch (event.kind) {
            case RawKind::KeyDown:
                if (!held_[k]) {
                    down_[k] = true;
                    wentDownNow[k] = true;
                }
                held_[k] = true;
                break;
            case RawKind::KeyUp:
                if (wentDownNow[k]) {
                    later.push_back(event);  // let this frame see the key held as well as gone down
                } else {
                    held_[k] = false;
                }
                break;
            case RawKind::TouchDown:
                if (Touch* touch = FindTouch(event.fingerId)) {
                    touch->position = event.position;
                } else {
                    touches_.push_back({event.fingerId, TouchPhase::Began, event.position});
                }
                pointer_ = event.position;
                break;
            case RawKind::TouchMove:
                if (Touch* touch = FindTouch(event.fingerId)) {
                    if (touch->phase == TouchPhase::Stationary) {
                        touch->phase = TouchPhase::Moved;
                    }
                    touch->position = event.position;
                }
                pointer_ = event.position;
                break;
            case RawKind::TouchUp:
                if (Touch* touch = FindTouch(event.fingerId)) {
                    if (touch->phase == TouchPhase::Began) {
                        later.push_back(event);  // the game must see the touch begin before it ends
                    } else {
                        touch->phase = TouchPhase::Ended;
                        touch->position = event.position;
                    }
                }
                pointer_ = event.position;
                break;
            case RawKind::CancelTouches:
                for (Touch& touch : touches_) {
                    touch.phase = TouchPhase::Canceled;
                }
                break;
        }
    }
    queue_.swap(later);
}

bool Input::GetKeyDown(Key key) const {
    const auto k = static_cast<std::size_t>(key);
    return k < down_.size() && down_[k];
}

bool Input::GetKey(Key key) const {
    const auto k = static_cast<std::size_t>(key);
    return k < held_.size() && held_[k];
}

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        return Touch{};
    }
    return touches_[static_cast<std::size_t>(index)];
}

bool Input::IsPointerOverUI() const {
    if (!overUi_) {
        return false;
    }
    return overUi_(touches_.empty() ? pointer_ : touches_.front().position);
}

}  // namespace corvalen::platform

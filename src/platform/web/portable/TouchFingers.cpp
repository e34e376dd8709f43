// Ids are handed out lowest first and freed on release, so the game, which follows touch 0 for buttons and taps,
// always follows the finger that went down first on an empty screen.
#include "platform/web/portable/TouchFingers.h"

#include <algorithm>

namespace corvalen::platform {

bool TouchFingers::Taken(int id) const {
    if (id == MouseId && mouseDown_) {
        return true;
    }
    return std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& finger) { return finger.id == id; });
}

int TouchFingers::Down(long identifier) {
    if (const auto known = Find(identifier)) {
        return *known;
    }
    int id = 0;
    while (Taken(id)) {
        ++id;
    }
    fingers_.push_back({identifier, id});
    return id;
}

std::optional<int> TouchFingers::Find(long identifier) const {
    for (const Finger& finger : fingers_) {
        if (finger.identifier == identifier) {
            return finger.id;
        }
    }
    return std::nullopt;
}

std::optional<int> TouchFingers::Up(long identifier) {
    const auto found = std::find_if(fingers_.begin(), fingers_.end(),
                                    [identifier](const Finger& finger) { return finger.identifier == identifier; });
    if (found == fingers_.end()) {
        return std::nullopt;
    }
    const int id = found->id;
    fingers_.erase(found);
    return id;
}

std::optional<int> TouchFingers::MouseDown() {
    if (Taken(MouseId)) {
        return std::nullopt;
    }
    mouseDown_ = true;
    return MouseId;
}

std::optional<int> TouchFingers::MouseHeld() const {
    return mouseDown_ ? std::optional<int>(MouseId) : std::nullopt;
}

std::optional<int> TouchFingers::MouseUp() {
    if (!mouseDown_) {
        return std::nullopt;
    }
    mouseDown_ = false;
    return MouseId;
}

void TouchFingers::Clear() {
    fingers_.clear();
    mouseDown_ = false;
}

}  // namespace corvalen::platform

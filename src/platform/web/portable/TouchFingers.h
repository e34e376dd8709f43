// The engine's finger ids for the browser's touches and mouse: a phone's first finger is the game's touch 0, as it
// is on a phone, and the mouse is touch 0 too while no finger is down; later fingers are 1, 2, ... while held.
#pragma once

#include <optional>
#include <vector>

namespace corvalen::platform {

class TouchFingers {
public:
    static constexpr int MouseId = 0;

    // A finger touched: its engine id, the lowest one free (0 only when neither a finger nor the mouse holds it).
    // A browser identifier that is already down keeps its id.
    int Down(long identifier);
    // The engine id of a finger that is down, or nullopt for one this never saw go down.
    std::optional<int> Find(long identifier) const;
    // The finger went up or was cancelled: its id, which is free again; nullopt for an unknown finger.
    std::optional<int> Up(long identifier);

    // The mouse button: the mouse's id (0), or nullopt while 0 is a finger's or the button is already down.
    std::optional<int> MouseDown();
    // The mouse's id while its button is down.
    std::optional<int> MouseHeld() const;
    std::optional<int> MouseUp();

    // Every touch ended at once (the page was left).
    void Clear();
    bool Empty() const { return fingers_.empty() && !mouseDown_; }

private:
    bool Taken(int id) const;

    struct Finger {
        long identifier;
        int id;
    };
    std::vector<Finger> fingers_;
    bool mouseDown_ = false;
};

}  // namespace corvalen::platform

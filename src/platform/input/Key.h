// The keys the game reads: letters, the digits of the main row, Space, the arrows, Escape and F11.
#pragma once

#include <optional>
#include <string_view>

namespace corvalen::platform {

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Left,
    Right,
    Up,
    Down,
    Escape,
    F11,
};

inline constexpr int KeyCount = static_cast<int>(Key::F11) + 1;

// Names as scripts and logs write them: "A".."Z", "0".."9", "Space", "Left", "Right", "Up", "Down", "Escape", "F11".
std::string_view KeyName(Key key);
// The key of a name, ignoring letter case; nullopt for anything else.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace corvalen::platform

// The browser names a printable key by the character it types and the others by a word; both cases of a letter
// are the same key, because Shift or Caps Lock must not change what the game reads.
#include "platform/web/portable/WebKeys.h"

namespace corvalen::platform {

std::optional<Key> WebKeys::FromKeyText(std::string_view key) {
    if (key.size() == 1) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z') {
            return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
        }
        if (c >= 'A' && c <= 'Z') {
            return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        }
        if (c >= '0' && c <= '9') {
            return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
        }
        if (c == ' ') {
            return Key::Space;
        }
        return std::nullopt;
    }
    if (key == "ArrowLeft" || key == "Left") {
        return Key::Left;
    }
    if (key == "ArrowRight" || key == "Right") {
        return Key::Right;
    }
    if (key == "ArrowUp" || key == "Up") {
        return Key::Up;
    }
    if (key == "ArrowDown" || key == "Down") {
        return Key::Down;
    }
    if (key == "Escape" || key == "Esc") {
        return Key::Escape;
    }
    if (key == "F11") {
        return Key::F11;
    }
    return std::nullopt;
}

}  // namespace corvalen::platform

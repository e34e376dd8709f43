// Which engine key a browser key is, by the KeyboardEvent's key text, so the page reads the keys the game knows.
// Letters and digits go by what they type (as on the desktop, an AZERTY keyboard's A is A); other keys map to nothing.
#pragma once

#include <optional>
#include <string_view>

#include "platform/input/Key.h"

namespace corvalen::platform {

class WebKeys {
public:
    // key is KeyboardEvent.key: "a" or "A", "7", " ", "ArrowLeft", "Escape", "F11", ...
    static std::optional<Key> FromKeyText(std::string_view key);
};

}  // namespace corvalen::platform

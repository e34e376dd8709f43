// Which engine key an SDL key is, so the desktop keyboard reads like the keys the game knows.
// Letters and digits go by the symbol they type (an AZERTY keyboard's A is A); keys the game never reads map to nothing.
#pragma once

#include <optional>

#include "platform/input/Key.h"

namespace corvalen::platform {

class SdlKeys {
public:
    // keycode is an SDL_Keycode (the key's symbol, not its place on the keyboard).
    static std::optional<Key> FromKeycode(int keycode);
};

}  // namespace corvalen::platform

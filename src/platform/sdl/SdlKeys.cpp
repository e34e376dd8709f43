// The keyboard table: SDL's letter and digit symbols are their ASCII codes, the rest are named constants.
// Keys outside the engine's set are dropped here, before they reach the input queue.
#include "platform/sdl/SdlKeys.h"

#include <SDL2/SDL_keycode.h>

namespace corvalen::platform {

std::optional<Key> SdlKeys::FromKeycode(int keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    }
    if (keycode >= SDLK_0 && keycode <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (keycode - SDLK_0));
    }
    switch (keycode) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_F11: return Key::F11;
        default: return std::nullopt;
    }
}

}  // namespace corvalen::platform

// The keyboard table: every key the game reads, by the symbol it types, and nothing for the rest.
// Symbols, not scancodes, so the table holds on every keyboard layout.
#include <gtest/gtest.h>

#include <SDL2/SDL_keyboard.h>

#include "platform/sdl/SdlKeys.h"

namespace corvalen::platform {
namespace {

TEST(SdlKeysTest, EveryKeyTheGameReadsHasItsSymbol) {
    struct Case {
        SDL_Keycode symbol;
        Key key;
    };
    const Case cases[] = {
        {SDLK_a, Key::A},         {SDLK_m, Key::M},      {SDLK_z, Key::Z},         {SDLK_0, Key::Digit0},
        {SDLK_5, Key::Digit5},    {SDLK_9, Key::Digit9}, {SDLK_SPACE, Key::Space}, {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right}, {SDLK_UP, Key::Up},    {SDLK_DOWN, Key::Down},   {SDLK_ESCAPE, Key::Escape},
        {SDLK_F11, Key::F11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SdlKeys::FromKeycode(c.symbol), c.key) << SDL_GetKeyName(c.symbol);
    }
}

TEST(SdlKeysTest, KeysTheGameNeverReadsMapToNothing) {
    // Upper-case 'A' is not a symbol SDL sends; letters always come as lower case.
    const SDL_Keycode unread[] = {SDLK_RETURN, SDLK_F1, SDLK_F12, SDLK_LSHIFT, SDLK_KP_1, SDLK_UNKNOWN, 'A'};
    for (const SDL_Keycode symbol : unread) {
        EXPECT_FALSE(SdlKeys::FromKeycode(symbol).has_value()) << symbol;
    }
}

}  // namespace
}  // namespace corvalen::platform

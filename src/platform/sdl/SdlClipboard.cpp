/*
 * Moves text between a string and the system clipboard through SDL, reporting trouble as false
 * with SDL's message, or as an empty string.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

namespace corvalen::platform {

bool SdlClipboard::Put(const std::string& text, std::string& error) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

std::string SdlClipboard::Get() {
    if (SDL_HasClipboardText() != SDL_TRUE) {
        return {};
    }
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        return {};
    }
    // Copied before SDL_free releases SDL's buffer.
    std::string copied = text;
    SDL_free(text);
    return copied;
}

}  // namespace corvalen::platform

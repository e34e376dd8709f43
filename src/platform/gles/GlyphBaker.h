// Bakes the glyph atlas from the two faces' outlines. It is slow (a fifth of a second natively, more in a browser),
// so the game is built with its result (GameGlyphAtlas) rather than calling it at start.
#pragma once

#include <string>

#include "platform/gles/EmbeddedFonts.h"
#include "platform/gles/GlyphAtlas.h"

namespace corvalen::platform {

class GlyphBaker {
public:
    // Fills atlas with both faces. False, with error naming the face, when a font cannot be read.
    static bool Bake(FontBytes regular, FontBytes bold, GlyphAtlas& atlas, std::string& error);
};

}  // namespace corvalen::platform

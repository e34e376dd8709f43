// Bakes the glyph atlas from the two faces' outlines. Baking every glyph is slow (a fifth of a second natively, more
// in a browser), so the desktop game is built with its result (GameGlyphAtlas) rather than calling it at start, and
// the web build lays the atlas out at start and bakes each glyph when it is first looked up.
#pragma once

#include <string>

#include "platform/gles/EmbeddedFonts.h"
#include "platform/gles/GlyphAtlas.h"

namespace corvalen::platform {

class GlyphBaker {
public:
    // Fills atlas with both faces. False, with error naming the face, when a font cannot be read.
    static bool Bake(FontBytes regular, FontBytes bold, GlyphAtlas& atlas, std::string& error);
    // The same atlas with every glyph's measures and square in place but no field drawn yet: each is drawn the
    // first time its glyph is looked up, into the texels a whole bake gives it. The faces' bytes must outlive the
    // atlas (the embedded ones do). False, with error, as Bake.
    static bool Lay(FontBytes regular, FontBytes bold, GlyphAtlas& atlas, std::string& error);

private:
    // Bake (draw) or Lay: the two differ only in whether each field is drawn now or only sized.
    static bool Make(FontBytes regular, FontBytes bold, bool draw, GlyphAtlas& atlas, std::string& error);
};

}  // namespace corvalen::platform

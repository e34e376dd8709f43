// Places a label's rich-text runs inside its screen rectangle as glyph quads: lines stacked from the alignment,
// each run in its own size and colour, glyphs squashed as the label's object is.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/UiDrawItem.h"
#include "platform/sdl/GlyphAtlas.h"

namespace corvalen::platform {

struct GlyphQuad {
    Rect screen;  // pixels, origin bottom-left
    float u0 = 0.0f;
    float v0 = 0.0f;  // at the quad's top edge
    float u1 = 0.0f;
    float v1 = 0.0f;
    Color color;
    float pixelSize = 0.0f;  // the em in screen pixels, for the edge's sharpness
};

// Lines are as tall as the largest run on them times the face's ascent minus its descent; a line without runs is
// as tall as the largest run of the label. The block of lines sits at the top, middle or bottom of the rectangle,
// each line on its own to the left, centre or right. Text is not wrapped or clipped: it may run past the
// rectangle, as the game's own layout allows for. Small text uses the regular face, which keeps its counters open.
class TextLayout {
public:
    // Below this many pixels per em the regular face is used, from there on the bold one.
    static constexpr float BoldFromPixels = 15.0f;

    static FontFace FaceFor(float pixelSize) { return pixelSize < BoldFromPixels ? FontFace::Regular : FontFace::Bold; }

    // Appends the label's quads to out (spaces make none).
    static void Lay(const UiDrawItem& label, const GlyphAtlas& atlas, std::vector<GlyphQuad>& out);

    // The pen's advance over text at one pixel size and squash, kerning included.
    static float Width(std::string_view utf8, const GlyphAtlas& atlas, float pixelSize, float squash = 1.0f);

    // The next code point of UTF-8 text at index, moving index past it; a malformed sequence is one U+FFFD.
    static char32_t NextCodePoint(std::string_view text, std::size_t& index);
};

}  // namespace corvalen::platform

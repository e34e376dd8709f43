// Places a label's rich-text runs inside its screen rectangle as glyph quads: lines stacked from the alignment,
// each run in its own size and colour, glyphs squashed as the label's object is.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/UiDrawItem.h"
#include "platform/gles/GlyphAtlas.h"
#include "platform/ui/TextMeasure.h"

namespace corvalen::platform {

struct GlyphQuad {
    Rect screen;  // pixels, origin bottom-left
    float u0 = 0.0f;
    float v0 = 0.0f;  // at the quad's top edge
    float u1 = 0.0f;
    float v1 = 0.0f;
    Color color;
    float pixelSize = 0.0f;  // the em in screen pixels, for the edge's sharpness
    float squash = 1.0f;  // how much wider than normal the glyph is drawn
};

// The placement itself is the interface's (TextMeasure), so what is drawn is exactly what was measured and
// shrunk to fit; this adds each glyph's box and its square of the atlas. Glyphs are squashed as the label's
// object is.
class TextLayout {
public:
    static constexpr float BoldFromPixels = TextMeasure::BoldFromPixels;

    static FontFace FaceFor(float pixelSize) { return TextMeasure::FaceFor(pixelSize); }

    // Appends the label's quads to out (spaces make none).
    static void Lay(const UiDrawItem& label, const GlyphAtlas& atlas, std::vector<GlyphQuad>& out) {
        Lay(label.Block(), atlas, out);
    }
    static void Lay(const TextBlock& block, const GlyphAtlas& atlas, std::vector<GlyphQuad>& out);

    // The pen's advance over text at one pixel size and squash, kerning and the spacing of small text included.
    static float Width(std::string_view utf8, const GlyphAtlas& atlas, float pixelSize, float squash = 1.0f,
                       bool loose = true);

    // The next code point of UTF-8 text at index, moving index past it; a malformed sequence is one U+FFFD.
    static char32_t NextCodePoint(std::string_view text, std::size_t& index) {
        return TextMeasure::NextCodePoint(text, index);
    }
};

}  // namespace corvalen::platform

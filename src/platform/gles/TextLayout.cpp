// Glyph quads from the interface's text placement: each placed character gets its glyph's box around the pen
// and its square of the atlas.
#include "platform/gles/TextLayout.h"

namespace corvalen::platform {

float TextLayout::Width(std::string_view utf8, const GlyphAtlas& atlas, float pixelSize, float squash, bool loose) {
    return TextMeasure::Width(
        utf8, pixelSize, squash, loose, [&](FontFace face, char32_t c) { return atlas.Find(face, c).advance; },
        [&](FontFace face, char32_t first, char32_t second) { return atlas.Kerning(face, first, second); });
}

void TextLayout::Lay(const TextBlock& block, const GlyphAtlas& atlas, std::vector<GlyphQuad>& out) {
    thread_local std::vector<PlacedGlyph> placed;
    placed.clear();
    TextMeasure::Lay(block, placed);
    for (const PlacedGlyph& at : placed) {
        const Glyph& glyph = atlas.Find(at.face, at.codepoint);
        if (!(glyph.right > glyph.left)) {
            continue;  // nothing to draw (a space)
        }
        GlyphQuad quad;
        const float width = at.pixelSize * at.squash;
        quad.screen = Rect{at.pen + glyph.left * width, at.baseline + glyph.bottom * at.pixelSize,
                           (glyph.right - glyph.left) * width, (glyph.top - glyph.bottom) * at.pixelSize};
        quad.u0 = glyph.u0;
        quad.v0 = glyph.v0;
        quad.u1 = glyph.u1;
        quad.v1 = glyph.v1;
        quad.color = at.color;
        quad.pixelSize = at.pixelSize;
        quad.squash = at.squash;
        out.push_back(quad);
    }
}

}  // namespace corvalen::platform

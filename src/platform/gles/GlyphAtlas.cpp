// Looking glyphs up, drawing a field the first time its glyph is looked up; the atlas itself is laid out and filled
// by GlyphBaker or GameGlyphAtlas.
#include "platform/gles/GlyphAtlas.h"

#include <algorithm>

namespace corvalen::platform {

// Built on the first call and kept. The first range includes "?", which Find falls back to and
// GlyphBaker requires of both faces.
const std::vector<char32_t>& GlyphAtlas::Characters() {
    static const std::vector<char32_t> characters = [] {
        std::vector<char32_t> list;
        for (char32_t c = 0x20; c <= 0x7E; ++c) {
            list.push_back(c);
        }
        for (char32_t c = 0xA0; c <= 0xFF; ++c) {
            list.push_back(c);
        }
        for (const char32_t c : {0x2009u, 0x202Fu, 0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u,
                                 0x2026u, 0x20ACu, 0x20BDu, 0x2212u, 0x2191u, 0x2193u, 0x25B6u}) {
            list.push_back(c);
        }
        return list;
    }();
    return characters;
}

float GlyphAtlas::OutlineEdge(float ems) {
    // An eighth of an em is 6 atlas pixels, giving 0.5 - 6 × 0.0418 = 0.249. The cap of 11.4
    // pixels gives about 0.023, still above the 0 of blank texels, so a wide rim does not fill the
    // whole square.
    const float pixels = std::clamp(ems * EmPixels, 0.0f, static_cast<float>(Spread) * 0.95f);
    return 0.5f - pixels * FieldPerAtlasPixel;
}

// Leaves the glyph's field undrawn, unlike Find.
bool GlyphAtlas::Has(FontFace face, char32_t codepoint) const {
    const auto& glyphs = faces_[static_cast<std::size_t>(Index(face))].glyphs;
    return glyphs.find(codepoint) != glyphs.end();
}

const Glyph& GlyphAtlas::Find(FontFace face, char32_t codepoint) const {
    // Returned when the face lacks "?" too, as in an atlas not yet filled; static, so the
    // reference stays valid.
    static const Glyph none;
    const auto& glyphs = faces_[static_cast<std::size_t>(Index(face))].glyphs;
    if (const auto found = glyphs.find(codepoint); found != glyphs.end()) {
        return Drawn(found->second);
    }
    if (const auto fallback = glyphs.find(U'?'); fallback != glyphs.end()) {
        return Drawn(fallback->second);
    }
    return none;
}

const Glyph& GlyphAtlas::Drawn(const Entry& entry) const {
    if (entry.field != NoField) {
        const Block block = fields_->Draw(entry.field, pixels_);
        // Cleared even if the block came back empty, so a field is tried once and undrawn_ still
        // reaches 0.
        entry.field = NoField;
        --undrawn_;
        // An empty block's corners are 0 and would drag the minimum to the atlas's corner, so
        // neither side is merged while empty. Columns 10 to 40 and 100 to 130 join as 10 to 130.
        if (drawn_.Empty()) {
            drawn_ = block;
        } else if (!block.Empty()) {
            drawn_ = Block{std::min(drawn_.left, block.left), std::min(drawn_.top, block.top),
                           std::max(drawn_.right, block.right), std::max(drawn_.bottom, block.bottom)};
        }
    }
    return entry.glyph;
}

// Reading also resets, so the caller must send the block: a second call gives an empty one.
GlyphAtlas::Block GlyphAtlas::TakeDrawn() {
    const Block block = drawn_;
    drawn_ = Block{};
    return block;
}

float GlyphAtlas::Kerning(FontFace face, char32_t first, char32_t second) const {
    const auto& table = faces_[static_cast<std::size_t>(Index(face))].kerning;
    // Keeps the index within the table's 16384 entries: the highest is 127 × 128 + 127 = 16383.
    if (first >= 128 || second >= 128 || table.empty()) {
        return 0.0f;
    }
    return table[first * 128 + second];
}

}  // namespace corvalen::platform

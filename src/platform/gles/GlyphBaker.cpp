// Baking with stb_truetype: each glyph's distance field is made on its own, then the fields are packed onto shelves,
// tallest first, in one texture of a fixed width and the height they need.
#include "platform/gles/GlyphBaker.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace corvalen::platform {

namespace {

constexpr unsigned char OnEdge = 128;
constexpr float DistanceScale = static_cast<float>(OnEdge) / GlyphAtlas::Spread;
static_assert(OnEdge / static_cast<float>(GlyphAtlas::Spread) / 255.0f == GlyphAtlas::FieldPerAtlasPixel);

struct Baked {
    int face = 0;
    char32_t codepoint = 0;
    int width = 0;
    int height = 0;
    int xoff = 0;
    int yoff = 0;
    std::vector<unsigned char> field;
    int x = 0;
    int y = 0;
};

}  // namespace

bool GlyphBaker::Bake(FontBytes regular, FontBytes bold, GlyphAtlas& atlas, std::string& error) {
    atlas = GlyphAtlas();
    std::vector<Baked> baked;
    const FontBytes fonts[2] = {regular, bold};
    const char* names[2] = {"DejaVu Sans", "DejaVu Sans Bold"};
    for (int f = 0; f < 2; ++f) {
        stbtt_fontinfo info;
        if (fonts[f].data == nullptr || fonts[f].size == 0 ||
            stbtt_InitFont(&info, fonts[f].data, stbtt_GetFontOffsetForIndex(fonts[f].data, 0)) == 0) {
            error = std::string("the embedded font ") + names[f] + " cannot be read; rebuild the game";
            return false;
        }
        GlyphAtlas::Face& face = atlas.faces_[static_cast<std::size_t>(f)];
        const float em = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
        const float scale = em * GlyphAtlas::EmPixels;
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        face.ascent = static_cast<float>(ascent) * em;
        face.descent = static_cast<float>(descent) * em;
        face.kerning.assign(128 * 128, 0.0f);
        for (char32_t a = 0x20; a < 0x7F; ++a) {
            for (char32_t b = 0x20; b < 0x7F; ++b) {
                const int kern = stbtt_GetCodepointKernAdvance(&info, static_cast<int>(a), static_cast<int>(b));
                face.kerning[a * 128 + b] = static_cast<float>(kern) * em;
            }
        }
        for (const char32_t c : GlyphAtlas::Characters()) {
            if (stbtt_FindGlyphIndex(&info, static_cast<int>(c)) == 0) {
                continue;  // the font has none; Find falls back to "?"
            }
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info, static_cast<int>(c), &advance, &bearing);
            face.glyphs[c].advance = static_cast<float>(advance) * em;
            Baked glyph;
            glyph.face = f;
            glyph.codepoint = c;
            unsigned char* field =
                stbtt_GetCodepointSDF(&info, scale, static_cast<int>(c), GlyphAtlas::Spread, OnEdge, DistanceScale,
                                      &glyph.width, &glyph.height, &glyph.xoff, &glyph.yoff);
            if (field == nullptr) {
                continue;  // nothing to draw (a space)
            }
            glyph.field.assign(field, field + static_cast<std::size_t>(glyph.width) * glyph.height);
            stbtt_FreeSDF(field, nullptr);
            baked.push_back(std::move(glyph));
        }
    }

    std::stable_sort(baked.begin(), baked.end(), [](const Baked& a, const Baked& b) { return a.height > b.height; });
    int x = 0, y = 0, shelf = 0;
    for (Baked& glyph : baked) {
        if (x + glyph.width > GlyphAtlas::AtlasWidth) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        glyph.x = x;
        glyph.y = y;
        x += glyph.width + 1;
        shelf = std::max(shelf, glyph.height);
    }
    atlas.height_ = y + shelf;
    atlas.pixels_.assign(static_cast<std::size_t>(GlyphAtlas::AtlasWidth) *
                             static_cast<std::size_t>(atlas.height_ > 0 ? atlas.height_ : 1),
                         0);
    const float inverseWidth = 1.0f / GlyphAtlas::AtlasWidth;
    const float inverseHeight = 1.0f / static_cast<float>(atlas.height_ > 0 ? atlas.height_ : 1);
    for (const Baked& glyph : baked) {
        for (int row = 0; row < glyph.height; ++row) {
            std::copy_n(
                glyph.field.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width, glyph.width,
                atlas.pixels_.begin() + static_cast<std::ptrdiff_t>(glyph.y + row) * GlyphAtlas::AtlasWidth + glyph.x);
        }
        Glyph& out = atlas.faces_[static_cast<std::size_t>(glyph.face)].glyphs[glyph.codepoint];
        out.left = static_cast<float>(glyph.xoff) / GlyphAtlas::EmPixels;
        out.right = static_cast<float>(glyph.xoff + glyph.width) / GlyphAtlas::EmPixels;
        out.top = static_cast<float>(-glyph.yoff) / GlyphAtlas::EmPixels;
        out.bottom = static_cast<float>(-(glyph.yoff + glyph.height)) / GlyphAtlas::EmPixels;
        out.u0 = static_cast<float>(glyph.x) * inverseWidth;
        out.v0 = static_cast<float>(glyph.y) * inverseHeight;
        out.u1 = static_cast<float>(glyph.x + glyph.width) * inverseWidth;
        out.v1 = static_cast<float>(glyph.y + glyph.height) * inverseHeight;
    }
    for (int f = 0; f < 2; ++f) {
        if (!atlas.Has(f == 0 ? FontFace::Regular : FontFace::Bold, U'?')) {
            error = std::string("the embedded font ") + names[f] + " has no \"?\"; rebuild the game";
            return false;
        }
    }
    return true;
}

}  // namespace corvalen::platform

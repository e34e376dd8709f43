/*
 * Fills a GlyphAtlas in one of two ways, chosen at compile time by CORVALEN_PREBAKED_GLYPH_ATLAS.
 * With it, Load copies included arrays into the atlas's private members and cannot report failure;
 * without it, Load passes both embedded faces to GlyphBaker::Lay, whose result and error go back
 * to the caller. Prebaked tells which way was compiled in.
 */
#include "platform/gles/GameGlyphAtlas.h"

#ifdef CORVALEN_PREBAKED_GLYPH_ATLAS
#include <cstddef>
#include <iterator>
#else
#include "platform/gles/EmbeddedFonts.h"
#include "platform/gles/GlyphBaker.h"
#endif

namespace corvalen::platform {

#ifdef CORVALEN_PREBAKED_GLYPH_ATLAS

namespace {

struct BakedFace {
    float ascent;
    float descent;
};

struct BakedGlyph {
    char32_t codepoint;
    Glyph glyph;
};

struct BakedKerning {
    unsigned char first;
    unsigned char second;
    float advance;
};

// AtlasHeight, AtlasPixels, Faces, and per face its Glyphs and Kerning (see src/CMakeLists.txt).
#include "GlyphAtlasData.inc"

}  // namespace

bool GameGlyphAtlas::Load(GlyphAtlas& atlas, std::string&) {
    // Readers step AtlasWidth texels a row, so data of any other size stops the build.
    static_assert(sizeof AtlasPixels == static_cast<std::size_t>(GlyphAtlas::AtlasWidth) * AtlasHeight);
    atlas = GlyphAtlas();
    atlas.height_ = AtlasHeight;
    atlas.pixels_.assign(AtlasPixels, AtlasPixels + sizeof AtlasPixels);
    const auto fill = [](GlyphAtlas::Face& face, const BakedFace& measures, const auto& glyphs, const auto& kerning) {
        face.ascent = measures.ascent;
        face.descent = measures.descent;
        face.glyphs.reserve(std::size(glyphs));
        for (const BakedGlyph& baked : glyphs) {
            // NoField because the texels are already copied: a look-up then never reaches fields_,
            // which stays null here.
            face.glyphs.emplace(baked.codepoint, GlyphAtlas::Entry{baked.glyph, GlyphAtlas::NoField});
        }
        face.kerning.assign(128 * 128, 0.0f);
        for (const BakedKerning& pair : kerning) {
            // The pair (65, 86) lands at 65 × 128 + 86 = 8406, where GlyphAtlas::Kerning reads it;
            // unlisted pairs keep 0.
            face.kerning[pair.first * 128u + pair.second] = pair.advance;
        }
    };
    fill(atlas.faces_[0], Faces[0], RegularGlyphs, RegularKerning);
    fill(atlas.faces_[1], Faces[1], BoldGlyphs, BoldKerning);
    return true;
}

bool GameGlyphAtlas::Prebaked() { return true; }

#else

bool GameGlyphAtlas::Load(GlyphAtlas& atlas, std::string& error) {
    return GlyphBaker::Lay(EmbeddedFonts::Regular(), EmbeddedFonts::Bold(), atlas, error);
}

bool GameGlyphAtlas::Prebaked() { return false; }

#endif

}  // namespace corvalen::platform

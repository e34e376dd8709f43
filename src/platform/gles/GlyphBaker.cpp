// Baking with stb_truetype: each glyph's distance field is made on its own, then the fields are packed onto shelves,
// tallest first, in one texture of a fixed width and the height they need. A field's size is its glyph's box at the
// atlas's scale grown by the field's reach, which stb_truetype works out before it draws anything: laying the atlas
// out from the boxes alone puts every glyph where a whole bake does, so its field can be drawn later.
#include "platform/gles/GlyphBaker.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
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
    int index = 0;  // the glyph's in its font
    int width = 0;
    int height = 0;
    int xoff = 0;
    int yoff = 0;
    std::vector<unsigned char> field;  // empty while it is only laid out
    int x = 0;
    int y = 0;
};

struct Font {
    stbtt_fontinfo info{};
    float scale = 0.0f;  // font units to atlas pixels
};

void CopyField(const unsigned char* field, const Baked& glyph, std::vector<unsigned char>& texels) {
    for (int row = 0; row < glyph.height; ++row) {
        std::copy_n(field + static_cast<std::ptrdiff_t>(row) * glyph.width, glyph.width,
                    texels.begin() + static_cast<std::ptrdiff_t>(glyph.y + row) * GlyphAtlas::AtlasWidth + glyph.x);
    }
}

// Draws the laid-out glyphs' fields, each into its square, when the atlas asks.
class LaidFields final : public GlyphAtlas::Fields {
public:
    LaidFields(const std::array<Font, 2>& fonts, std::vector<Baked> glyphs)
        : fonts_(fonts), glyphs_(std::move(glyphs)) {}

    GlyphAtlas::Block Draw(int field, std::vector<unsigned char>& texels) const override {
        const Baked& glyph = glyphs_[static_cast<std::size_t>(field)];
        const Font& font = fonts_[static_cast<std::size_t>(glyph.face)];
        int width = 0, height = 0, xoff = 0, yoff = 0;
        unsigned char* drawn = stbtt_GetGlyphSDF(&font.info, font.scale, glyph.index, GlyphAtlas::Spread, OnEdge,
                                                 DistanceScale, &width, &height, &xoff, &yoff);
        if (drawn == nullptr) {
            return {};
        }
        // The same box the layout was made from: stb_truetype sizes the field before drawing it.
        if (width == glyph.width && height == glyph.height) {
            CopyField(drawn, glyph, texels);
        }
        stbtt_FreeSDF(drawn, nullptr);
        return {glyph.x, glyph.y, glyph.x + glyph.width, glyph.y + glyph.height};
    }

private:
    std::array<Font, 2> fonts_;
    std::vector<Baked> glyphs_;
};

bool OpenFont(FontBytes bytes, stbtt_fontinfo& info) {
    return bytes.data != nullptr && bytes.size != 0 &&
           stbtt_InitFont(&info, bytes.data, stbtt_GetFontOffsetForIndex(bytes.data, 0)) != 0;
}

// The face's line heights and the kerning of every pair of printable ASCII characters, in ems.
void ReadLineMetrics(const stbtt_fontinfo& info, float em, float& ascent, float& descent, std::vector<float>& kerning) {
    int rise = 0, fall = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &rise, &fall, &gap);
    ascent = static_cast<float>(rise) * em;
    descent = static_cast<float>(fall) * em;
    kerning.assign(128 * 128, 0.0f);
    for (char32_t a = 0x20; a < 0x7F; ++a) {
        for (char32_t b = 0x20; b < 0x7F; ++b) {
            const int kern = stbtt_GetCodepointKernAdvance(&info, static_cast<int>(a), static_cast<int>(b));
            kerning[a * 128 + b] = static_cast<float>(kern) * em;
        }
    }
}

float Advance(const stbtt_fontinfo& info, int index, float em) {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    return static_cast<float>(advance) * em;
}

// Gives the glyph its field's box, and when drawing its field too; false when it has nothing to draw (a space).
bool SizeField(const Font& font, bool draw, Baked& glyph) {
    if (draw) {
        unsigned char* field = stbtt_GetGlyphSDF(&font.info, font.scale, glyph.index, GlyphAtlas::Spread, OnEdge,
                                                 DistanceScale, &glyph.width, &glyph.height, &glyph.xoff, &glyph.yoff);
        if (field == nullptr) {
            return false;
        }
        glyph.field.assign(field, field + static_cast<std::size_t>(glyph.width) * glyph.height);
        stbtt_FreeSDF(field, nullptr);
        return true;
    }
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&font.info, glyph.index, font.scale, font.scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    if (x0 == x1 || y0 == y1) {
        return false;
    }
    glyph.xoff = x0 - GlyphAtlas::Spread;
    glyph.yoff = y0 - GlyphAtlas::Spread;
    glyph.width = x1 - x0 + 2 * GlyphAtlas::Spread;
    glyph.height = y1 - y0 + 2 * GlyphAtlas::Spread;
    return true;
}

// Sorts the fields tallest first and sets each one's corner on the shelves; the height the shelves take.
int PackOnShelves(std::vector<Baked>& glyphs) {
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const Baked& a, const Baked& b) { return a.height > b.height; });
    int x = 0, y = 0, shelf = 0;
    for (Baked& glyph : glyphs) {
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
    return y + shelf;
}

// The glyph's box in ems and its square in the atlas's texture coordinates.
void PlaceGlyph(const Baked& glyph, float inverseWidth, float inverseHeight, Glyph& out) {
    out.left = static_cast<float>(glyph.xoff) / GlyphAtlas::EmPixels;
    out.right = static_cast<float>(glyph.xoff + glyph.width) / GlyphAtlas::EmPixels;
    out.top = static_cast<float>(-glyph.yoff) / GlyphAtlas::EmPixels;
    out.bottom = static_cast<float>(-(glyph.yoff + glyph.height)) / GlyphAtlas::EmPixels;
    out.u0 = static_cast<float>(glyph.x) * inverseWidth;
    out.v0 = static_cast<float>(glyph.y) * inverseHeight;
    out.u1 = static_cast<float>(glyph.x + glyph.width) * inverseWidth;
    out.v1 = static_cast<float>(glyph.y + glyph.height) * inverseHeight;
}

}  // namespace

bool GlyphBaker::Bake(FontBytes regular, FontBytes bold, GlyphAtlas& atlas, std::string& error) {
    return Make(regular, bold, true, atlas, error);
}

bool GlyphBaker::Lay(FontBytes regular, FontBytes bold, GlyphAtlas& atlas, std::string& error) {
    return Make(regular, bold, false, atlas, error);
}

bool GlyphBaker::Make(FontBytes regular, FontBytes bold, bool draw, GlyphAtlas& atlas, std::string& error) {
    atlas = GlyphAtlas();
    std::array<Font, 2> fonts;
    std::vector<Baked> glyphs;
    const FontBytes bytes[2] = {regular, bold};
    const char* names[2] = {"DejaVu Sans", "DejaVu Sans Bold"};
    for (int f = 0; f < 2; ++f) {
        Font& font = fonts[static_cast<std::size_t>(f)];
        if (!OpenFont(bytes[f], font.info)) {
            error = std::string("the embedded font ") + names[f] + " cannot be read; rebuild the game";
            return false;
        }
        GlyphAtlas::Face& face = atlas.faces_[static_cast<std::size_t>(f)];
        const float em = stbtt_ScaleForMappingEmToPixels(&font.info, 1.0f);
        font.scale = em * GlyphAtlas::EmPixels;
        ReadLineMetrics(font.info, em, face.ascent, face.descent, face.kerning);
        for (const char32_t c : GlyphAtlas::Characters()) {
            const int index = stbtt_FindGlyphIndex(&font.info, static_cast<int>(c));
            if (index == 0) {
                continue;  // the font has none; Find falls back to "?"
            }
            face.glyphs[c].glyph.advance = Advance(font.info, index, em);
            Baked glyph;
            glyph.face = f;
            glyph.codepoint = c;
            glyph.index = index;
            if (SizeField(font, draw, glyph)) {
                glyphs.push_back(std::move(glyph));
            }
        }
    }

    atlas.height_ = PackOnShelves(glyphs);
    atlas.pixels_.assign(static_cast<std::size_t>(GlyphAtlas::AtlasWidth) *
                             static_cast<std::size_t>(atlas.height_ > 0 ? atlas.height_ : 1),
                         0);
    const float inverseWidth = 1.0f / GlyphAtlas::AtlasWidth;
    const float inverseHeight = 1.0f / static_cast<float>(atlas.height_ > 0 ? atlas.height_ : 1);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Baked& glyph = glyphs[i];
        GlyphAtlas::Entry& entry = atlas.faces_[static_cast<std::size_t>(glyph.face)].glyphs[glyph.codepoint];
        if (draw) {
            CopyField(glyph.field.data(), glyph, atlas.pixels_);
        } else {
            entry.field = static_cast<int>(i);
        }
        PlaceGlyph(glyph, inverseWidth, inverseHeight, entry.glyph);
    }
    for (int f = 0; f < 2; ++f) {
        if (!atlas.Has(f == 0 ? FontFace::Regular : FontFace::Bold, U'?')) {
            error = std::string("the embedded font ") + names[f] + " has no \"?\"; rebuild the game";
            return false;
        }
    }
    if (!draw) {
        atlas.undrawn_ = glyphs.size();
        atlas.fields_ = std::make_shared<LaidFields>(fonts, std::move(glyphs));
    }
    return true;
}

}  // namespace corvalen::platform

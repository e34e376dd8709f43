// Every character the game may show, in two faces, in one signed-distance texture, so labels stay sharp at any size:
// the interface scales from phone-sized windows to full screen. GlyphBaker makes it from the fonts; the game draws
// with GameGlyphAtlas, baked when the game is built. An atlas may also be laid out whole but have each glyph's field
// drawn only when the glyph is first looked up (the web build's, which has no baked texture to copy): every glyph's
// measures and square are known from the start, and a field once drawn is the one a whole bake puts there.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/FontMetrics.h"

namespace corvalen::platform {

// Sizes in em units (a font size of 1), y up from the baseline, the pen at x 0.
struct Glyph {
    float advance = 0.0f;
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    // The glyph's square in the atlas; v grows downwards, with the glyph's top row at v0.
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
};

class GlyphAtlas {
public:
    // Pixels per em in the atlas, and the distance field's reach around each outline (in atlas pixels); a texel
    // value of 0.5 is the outline itself. The reach is a quarter of an em: small text is grown for weight and its
    // rim is at least a pixel and a half wide, which with the edges' fade takes most of it at 12 pixels per em
    // (text yet smaller has its rim cut to what the field holds).
    static constexpr int EmPixels = 48;
    static constexpr int Spread = 12;
    static constexpr int AtlasWidth = 1024;
    // How much the field's value (0..1) changes over one atlas pixel.
    static constexpr float FieldPerAtlasPixel = 128.0f / Spread / 255.0f;

    // The field value at a distance of that many ems outside the outline, for a rim of that width; the field
    // reaches Spread pixels of EmPixels, so a wider rim is cut to that.
    static float OutlineEdge(float ems);

    // Texels [left, right) x [top, bottom), rows top first.
    struct Block {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool Empty() const { return right <= left || bottom <= top; }
    };

    // What draws a glyph's field into the atlas's texels the first time the glyph is looked up.
    class Fields {
    public:
        virtual ~Fields() = default;
        // Draws field number `field` (as the glyph names it) into texels, AtlasWidth a row, and returns its block.
        virtual Block Draw(int field, std::vector<unsigned char>& texels) const = 0;
    };

    // The glyph of a character, or the face's "?" for one it does not have. Its field is in Pixels() once this
    // returns (drawn now if the glyph had not been looked up before).
    const Glyph& Find(FontFace face, char32_t codepoint) const;
    bool Has(FontFace face, char32_t codepoint) const;
    // The extra advance between two printable ASCII characters (0 for any other pair).
    float Kerning(FontFace face, char32_t first, char32_t second) const;
    // Above and below the baseline (descent is negative).
    float Ascent(FontFace face) const { return faces_[Index(face)].ascent; }
    float Descent(FontFace face) const { return faces_[Index(face)].descent; }

    // One byte per texel, rows top first.
    int Width() const { return AtlasWidth; }
    int Height() const { return height_; }
    const std::vector<unsigned char>& Pixels() const { return pixels_; }
    // How many glyphs' fields are yet to be drawn (none in an atlas baked whole).
    std::size_t Undrawn() const { return undrawn_; }
    // The texels drawn since the last call (the smallest block holding them all; empty when none were), for the
    // texture that copies the atlas to send only those.
    Block TakeDrawn();

    // The characters baked: printable ASCII, Latin-1, and the dashes, quotes, spaces and signs that number and
    // date formats of the supported cultures use.
    static const std::vector<char32_t>& Characters();

private:
    friend class GlyphBaker;
    friend class GameGlyphAtlas;

    struct Entry {
        Glyph glyph;
        // The field Fields draws for it, until it is drawn; then (and for a glyph without one) NoField.
        mutable int field = NoField;
    };
    static constexpr int NoField = -1;
    struct Face {
        std::unordered_map<char32_t, Entry> glyphs;
        std::vector<float> kerning;  // 128 × 128, by first × 128 + second
        float ascent = 0.0f;
        float descent = 0.0f;
    };
    static int Index(FontFace face) { return face == FontFace::Bold ? 1 : 0; }

    const Glyph& Drawn(const Entry& entry) const;

    std::array<Face, 2> faces_;
    // Drawing a field on first look-up changes what the atlas holds in a const look-up, as a cache would: the
    // glyph's measures never change, and its texels become what they would always have been.
    mutable std::vector<unsigned char> pixels_;
    int height_ = 0;
    std::shared_ptr<const Fields> fields_;
    mutable std::size_t undrawn_ = 0;
    mutable Block drawn_;
};

}  // namespace corvalen::platform

// An atlas laid out from the glyphs' boxes and baked glyph by glyph as they are looked up, in any order, ends as the
// one a whole bake makes, texel for texel and measure for measure; its measures are all there before any glyph is
// baked, and looking a glyph up draws that glyph's square and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gles/EmbeddedFonts.h"
#include "platform/gles/GlyphAtlas.h"
#include "platform/gles/GlyphBaker.h"

namespace corvalen::platform {
namespace {

// Checks glyph-by-glyph baking against a reference atlas that one Bake call fills whole. For three
// shuffles of the same lookups, a new atlas gets its layout from Lay, its measures are compared
// before anything is drawn, and then Find is called for each character of both faces. After each
// Find, TakeDrawn and Undrawn show what that one lookup changed, so the two must be read once per
// step. Floats are compared by their bits, so 0.0 and -0.0 count as different.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameMeasures(const Glyph& a, const Glyph& b) {
    // Both arrays must list the fields in the same order, since they are compared index by index;
    // a measure added to one has to be added to the other.
    const float as[] = {a.advance, a.left, a.bottom, a.right, a.top, a.u0, a.v0, a.u1, a.v1};
    const float bs[] = {b.advance, b.left, b.bottom, b.right, b.top, b.u0, b.v0, b.u1, b.v1};
    for (std::size_t m = 0; m < std::size(as); ++m) {
        if (!SameBits(as[m], bs[m])) {
            return false;
        }
    }
    return true;
}

// The glyph's square in texels, as its measures give it.
GlyphAtlas::Block Square(const GlyphAtlas& atlas, const Glyph& glyph) {
    // Adding a half rounds to the nearest texel. A product that comes out as 28.999998 becomes
    // 29.499998 and is cut to 29, where a plain cast would give 28.
    const auto texel = [](float at, int size) { return static_cast<int>(at * static_cast<float>(size) + 0.5f); };
    return {texel(glyph.u0, atlas.Width()), texel(glyph.v0, atlas.Height()), texel(glyph.u1, atlas.Width()),
            texel(glyph.v1, atlas.Height())};
}

TEST(GlyphBakerTest, GlyphsBakedAsTheyAreLookedUpInAnyOrderMakeTheWholeBakesAtlas) {
    GlyphAtlas whole;
    std::string error;
    ASSERT_TRUE(GlyphBaker::Bake(EmbeddedFonts::Regular(), EmbeddedFonts::Bold(), whole, error)) << error;
    ASSERT_EQ(whole.Undrawn(), 0u);

    std::vector<std::pair<FontFace, char32_t>> order;
    std::size_t withFields = 0;
    for (const FontFace face : {FontFace::Regular, FontFace::Bold}) {
        for (const char32_t c : GlyphAtlas::Characters()) {
            order.emplace_back(face, c);
            const Glyph& glyph = whole.Find(face, c);
            // Has keeps out missing characters, whose lookup gives the "?" glyph and would count
            // its square again; the width test keeps out glyphs with no area, which leave nothing
            // to draw.
            withFields += whole.Has(face, c) && glyph.right > glyph.left ? 1 : 0;
        }
    }
    ASSERT_GT(withFields, 2 * 200u);

    // The order is not reset between seeds, so each shuffle starts from the one before, and a seed
    // run alone gives another order.
    for (const unsigned seed : {1u, 2u, 3u}) {
        GlyphAtlas lazy;
        ASSERT_TRUE(GlyphBaker::Lay(EmbeddedFonts::Regular(), EmbeddedFonts::Bold(), lazy, error)) << error;
        // The sizes are asserted, not just expected, because later loops index both atlases'
        // texels with the same offset.
        ASSERT_EQ(lazy.Width(), whole.Width());
        ASSERT_EQ(lazy.Height(), whole.Height());
        ASSERT_EQ(lazy.Pixels().size(), whole.Pixels().size());
        EXPECT_EQ(lazy.Undrawn(), withFields) << seed;
        EXPECT_TRUE(std::all_of(lazy.Pixels().begin(), lazy.Pixels().end(), [](unsigned char t) { return t == 0; }));
        EXPECT_TRUE(lazy.TakeDrawn().Empty());
        for (const FontFace face : {FontFace::Regular, FontFace::Bold}) {
            EXPECT_TRUE(SameBits(lazy.Ascent(face), whole.Ascent(face)));
            EXPECT_TRUE(SameBits(lazy.Descent(face), whole.Descent(face)));
            for (char32_t first = 0; first < 128; ++first) {
                for (char32_t second = 0; second < 128; ++second) {
                    ASSERT_TRUE(SameBits(lazy.Kerning(face, first, second), whole.Kerning(face, first, second)))
                        << static_cast<unsigned>(first) << ", " << static_cast<unsigned>(second);
                }
            }
        }

        std::mt19937 random(seed);
        std::shuffle(order.begin(), order.end(), random);
        std::vector<bool> baked(lazy.Pixels().size(), false);
        std::set<std::pair<int, int>> squares;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto [face, c] = order[i];
            // Read before Find, which may draw the glyph and lower the count.
            const std::size_t undrawn = lazy.Undrawn();
            const Glyph& glyph = lazy.Find(face, c);
            ASSERT_EQ(lazy.Has(face, c), whole.Has(face, c));
            ASSERT_TRUE(SameMeasures(glyph, whole.Find(face, c))) << "U+" << std::hex << static_cast<unsigned>(c);
            // Exactly the square of the glyph shown (a missing character's "?") is drawn, once.
            const GlyphAtlas::Block drawn = lazy.TakeDrawn();
            const GlyphAtlas::Block square = Square(lazy, glyph);
            // A square is known by its top left corner, and insert reports whether it is new. If a
            // missing character is looked up first, it draws the "?" square; a later lookup of "?"
            // itself then finds the corner in the set and must draw nothing.
            const bool first = glyph.right > glyph.left && squares.insert({square.left, square.top}).second;
            EXPECT_EQ(lazy.Undrawn(), undrawn - (first ? 1 : 0));
            if (!first) {
                EXPECT_TRUE(drawn.Empty()) << "U+" << std::hex << static_cast<unsigned>(c);
                continue;
            }
            EXPECT_EQ(drawn.left, square.left);
            EXPECT_EQ(drawn.top, square.top);
            EXPECT_EQ(drawn.right, square.right);
            EXPECT_EQ(drawn.bottom, square.bottom);
            // Right and bottom are exclusive, and texels are stored row by row.
            for (int y = square.top; y < square.bottom; ++y) {
                for (int x = square.left; x < square.right; ++x) {
                    baked[static_cast<std::size_t>(y) * static_cast<std::size_t>(lazy.Width()) +
                          static_cast<std::size_t>(x)] = true;
                }
            }
            if (i == order.size() / 2) {
                // Halfway: the squares drawn so far are the whole bake's, every other texel is still empty.
                std::size_t wrong = 0;
                for (std::size_t t = 0; t < baked.size(); ++t) {
                    wrong += lazy.Pixels()[t] != (baked[t] ? whole.Pixels()[t] : 0) ? 1 : 0;
                }
                EXPECT_EQ(wrong, 0u) << seed;
            }
        }
        EXPECT_EQ(lazy.Undrawn(), 0u);
        std::size_t differing = 0, firstDiffering = 0;
        // Walking down from the last texel leaves the lowest differing index in firstDiffering:
        // with differences at 9000 and 700, it is set to 9000, then to 700.
        for (std::size_t t = lazy.Pixels().size(); t-- > 0;) {
            if (lazy.Pixels()[t] != whole.Pixels()[t]) {
                ++differing;
                firstDiffering = t;
            }
        }
        EXPECT_EQ(differing, 0u) << "seed " << seed << ", the first at texel "
                                 << firstDiffering % GlyphAtlas::AtlasWidth << ", "
                                 << firstDiffering / GlyphAtlas::AtlasWidth;
    }
}

}  // namespace
}  // namespace corvalen::platform

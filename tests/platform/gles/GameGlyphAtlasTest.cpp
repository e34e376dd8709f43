// The atlas the game draws with is the one its baker makes from the embedded faces at run time, texel for texel and
// measure for measure, so baking it when the game is built changes nothing on the screen.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "platform/gles/EmbeddedFonts.h"
#include "platform/gles/GameGlyphAtlas.h"
#include "platform/gles/GlyphAtlas.h"
#include "platform/gles/GlyphBaker.h"

namespace corvalen::platform {
namespace {

// Bit for bit: a float that printed and read back differently would differ here even where == holds (0 and -0).
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(GameGlyphAtlasTest, TheGamesAtlasIsTheOneTheBakerMakesFromTheEmbeddedFaces) {
    GlyphAtlas game, baked;
    std::string error;
    ASSERT_TRUE(GameGlyphAtlas::Load(game, error)) << error;
    ASSERT_TRUE(GlyphBaker::Bake(EmbeddedFonts::Regular(), EmbeddedFonts::Bold(), baked, error)) << error;

    ASSERT_EQ(game.Width(), baked.Width());
    ASSERT_EQ(game.Height(), baked.Height());
    ASSERT_GT(baked.Height(), 100);
    ASSERT_EQ(game.Pixels().size(), baked.Pixels().size());
    std::size_t differing = 0, first = 0;
    for (std::size_t i = game.Pixels().size(); i-- > 0;) {
        if (game.Pixels()[i] != baked.Pixels()[i]) {
            ++differing;
            first = i;
        }
    }
    EXPECT_EQ(differing, 0u) << "the first at texel " << first % GlyphAtlas::AtlasWidth << ", "
                             << first / GlyphAtlas::AtlasWidth;

    std::size_t glyphs = 0;
    for (const FontFace face : {FontFace::Regular, FontFace::Bold}) {
        EXPECT_TRUE(SameBits(game.Ascent(face), baked.Ascent(face)));
        EXPECT_TRUE(SameBits(game.Descent(face), baked.Descent(face)));
        for (const char32_t c : GlyphAtlas::Characters()) {
            ASSERT_EQ(game.Has(face, c), baked.Has(face, c)) << static_cast<unsigned>(c);
            glyphs += baked.Has(face, c) ? 1 : 0;
            const Glyph& a = game.Find(face, c);
            const Glyph& b = baked.Find(face, c);
            const float gameMeasures[] = {a.advance, a.left, a.bottom, a.right, a.top, a.u0, a.v0, a.u1, a.v1};
            const float bakedMeasures[] = {b.advance, b.left, b.bottom, b.right, b.top, b.u0, b.v0, b.u1, b.v1};
            for (std::size_t m = 0; m < std::size(gameMeasures); ++m) {
                EXPECT_TRUE(SameBits(gameMeasures[m], bakedMeasures[m]))
                    << "U+" << std::hex << static_cast<unsigned>(c) << " measure " << m << ": " << gameMeasures[m]
                    << " against " << bakedMeasures[m];
            }
        }
        std::size_t kerned = 0;
        for (char32_t first = 0; first < 128; ++first) {
            for (char32_t second = 0; second < 128; ++second) {
                const float kern = baked.Kerning(face, first, second);
                kerned += kern != 0.0f ? 1 : 0;
                EXPECT_TRUE(SameBits(game.Kerning(face, first, second), kern))
                    << static_cast<unsigned>(first) << ", " << static_cast<unsigned>(second);
            }
        }
        EXPECT_GT(kerned, 100u);  // the faces kern: the comparison above saw real pairs
    }
    EXPECT_GT(glyphs, 2 * 200u);
}

}  // namespace
}  // namespace corvalen::platform

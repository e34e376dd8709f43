// Text: the glyph atlas baked from the embedded fonts, UTF-8 reading, and labels laid out in their rectangles.
// The atlas is baked once for the suite; layouts are checked in pixels against the fonts' own metrics.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/gles/EmbeddedFonts.h"
#include "platform/gles/GlyphAtlas.h"
#include "platform/gles/TextLayout.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/TextMeasure.h"
#include "support/BakedAtlasTest.h"

namespace corvalen::platform {
namespace {

class TextTest : public testing::BakedAtlasTest {
protected:
    // A label in a 400 x 100 pixel rectangle at (100, 200), canvas units equal to pixels.
    static UiDrawItem Label(const std::string& markup, float size, HorizontalAlignment h = HorizontalAlignment::Centre,
                            VerticalAlignment v = VerticalAlignment::Middle) {
        UiDrawItem item;
        item.kind = UiDrawKind::Text;
        item.screenRect = {100, 200, 400, 100};
        const RichText text = RichText::Parse(markup, size, Color::White());
        item.runs = text.Runs();
        item.lineCount = text.LineCount();
        item.horizontalAlignment = h;
        item.verticalAlignment = v;
        return item;
    }

    static std::vector<GlyphQuad> Lay(const UiDrawItem& item) {
        std::vector<GlyphQuad> quads;
        TextLayout::Lay(item, *atlas, quads);
        return quads;
    }

    // Where a glyph's outline may reach: its quad less the distance field's margin round the outline.
    static Rect Ink(const GlyphQuad& q) {
        const float margin = static_cast<float>(GlyphAtlas::Spread) / GlyphAtlas::EmPixels * q.pixelSize;
        const float across = margin * q.squash;
        return {q.screen.x + across, q.screen.y + margin, q.screen.width - 2.0f * across,
                q.screen.height - 2.0f * margin};
    }

    static Rect Bounds(const std::vector<GlyphQuad>& quads) {
        Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        for (const GlyphQuad& q : quads) {
            const Rect ink = Ink(q);
            low = {std::min(low.x, ink.x), std::min(low.y, ink.y)};
            high = {std::max(high.x, ink.x + ink.width), std::max(high.y, ink.y + ink.height)};
        }
        return Rect::FromCorners(low, high);
    }
};

TEST_F(TextTest, TheAtlasHoldsEveryCharacterInBothFacesAndFallsBackToAQuestionMark) {
    for (const FontFace face : {FontFace::Regular, FontFace::Bold}) {
        for (const char32_t c : {U'A', U'z', U'0', U'$', U'é', U'ß', U'\u00A0', U'\u2212', U'\u20AC', U'\u2026'}) {
            EXPECT_TRUE(atlas->Has(face, c)) << static_cast<unsigned>(c);
        }
        EXPECT_FALSE(atlas->Has(face, U'\u4E2D'));
        EXPECT_EQ(atlas->Find(face, U'\u4E2D').u0, atlas->Find(face, U'?').u0);
        EXPECT_GT(atlas->Ascent(face), 0.5f);
        EXPECT_LT(atlas->Descent(face), 0.0f);
    }
    EXPECT_GT(atlas->Find(FontFace::Bold, U'm').advance, atlas->Find(FontFace::Regular, U'm').advance);
    EXPECT_LT(atlas->Kerning(FontFace::Regular, U'A', U'V'), 0.0f);
    EXPECT_LE(atlas->Height(), 2048);  // within every OpenGL ES 3.0 texture limit
}

TEST_F(TextTest, TheInterfacesCompiledMetricsAgreeWithTheEmbeddedFonts) {
    // Headless measuring (shrinking to fit, the dump's text extents) must match what is drawn, to the bit.
    for (const FontFace face : {FontFace::Regular, FontFace::Bold}) {
        for (const char32_t c : GlyphAtlas::Characters()) {
            ASSERT_EQ(FontMetrics::Has(face, c), atlas->Has(face, c)) << static_cast<unsigned>(c);
            EXPECT_EQ(FontMetrics::Advance(face, c), atlas->Find(face, c).advance) << static_cast<unsigned>(c);
        }
        EXPECT_EQ(FontMetrics::Advance(face, U'\u4E2D'), atlas->Find(face, U'?').advance);
        for (char32_t a = 0x20; a < 0x7F; ++a) {
            for (char32_t b = 0x20; b < 0x7F; ++b) {
                ASSERT_EQ(FontMetrics::Kerning(face, a, b), atlas->Kerning(face, a, b))
                    << static_cast<unsigned>(a) << " " << static_cast<unsigned>(b);
            }
        }
        EXPECT_EQ(FontMetrics::Ascent(face), atlas->Ascent(face));
        EXPECT_EQ(FontMetrics::Descent(face), atlas->Descent(face));
    }
    // Display text and small text, spaced looser, alike; squashed too.
    for (const float size : {48.0f, 34.0f, 20.0f, 12.0f}) {
        EXPECT_EQ(TextMeasure::Width("RAILWAY CAR", size), TextLayout::Width("RAILWAY CAR", *atlas, size)) << size;
        EXPECT_EQ(TextMeasure::Width("1 LVL.", size, 0.5f), TextLayout::Width("1 LVL.", *atlas, size, 0.5f)) << size;
    }
}

TEST_F(TextTest, TheLowercaseLHasATailThatTellsItFromTheCapitalI) {
    // A bare bar would be narrower than the capital I's; the tail makes the l's ink wider by a good part of its
    // stem, in both faces.
    for (const FontFace face : {FontFace::Regular, FontFace::Bold}) {
        const Glyph& l = atlas->Find(face, U'l');
        const Glyph& capital = atlas->Find(face, U'I');
        EXPECT_GT((l.right - l.left) - (capital.right - capital.left), 0.05f) << (face == FontFace::Bold);
    }
}

TEST_F(TextTest, AnOutlineIsCutFurtherOutInTheFieldTheWiderItIs) {
    EXPECT_FLOAT_EQ(GlyphAtlas::OutlineEdge(0.0f), 0.5f);
    // A tenth of an em is 4.8 atlas pixels outside the outline, where the field has fallen by 4.8 / Spread of its
    // half.
    EXPECT_NEAR(GlyphAtlas::OutlineEdge(0.1f), 0.5f - 0.5f * 4.8f / GlyphAtlas::Spread * (128.0f / 127.5f), 1e-3f);
    EXPECT_LT(GlyphAtlas::OutlineEdge(0.12f), GlyphAtlas::OutlineEdge(0.06f));
    // Never past the field's reach, where every value is 0 and the rim would fill the glyph's whole square.
    EXPECT_GT(GlyphAtlas::OutlineEdge(1.0f), 0.0f);
    EXPECT_EQ(GlyphAtlas::OutlineEdge(1.0f), GlyphAtlas::OutlineEdge(0.5f));
}

TEST_F(TextTest, TheDistanceFieldIsInsideTheOutlineAtAGlyphsStem) {
    // The middle of "I" is ink; its quad's corner is well outside.
    const Glyph& stem = atlas->Find(FontFace::Bold, U'I');
    const auto texel = [&](float u, float v) {
        const int x = static_cast<int>(u * static_cast<float>(atlas->Width()));
        const int y = static_cast<int>(v * static_cast<float>(atlas->Height()));
        return atlas->Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas->Width()) +
                               static_cast<std::size_t>(x)];
    };
    EXPECT_GT(texel(0.5f * (stem.u0 + stem.u1), 0.5f * (stem.v0 + stem.v1)), 160);
    EXPECT_LT(texel(stem.u0 + 1e-4f, stem.v0 + 1e-4f), 60);
}

TEST_F(TextTest, CodePointsAreReadFromUtf8AndBadBytesBecomeReplacements) {
    struct Case {
        std::string text;
        std::vector<char32_t> points;
    };
    const Case cases[] = {
        {"A", {U'A'}},
        {"\xC3\xA9t\xC3\xA9", {0xE9, U't', 0xE9}},
        {"1\xE2\x80\xAF"
         "000",
         {U'1', 0x202F, U'0', U'0', U'0'}},
        {"\xF0\x9F\x9A\x82", {0x1F682}},
        {"\xFF"
         "a",
         {0xFFFD, U'a'}},
        {"\xE2\x82", {0xFFFD, 0xFFFD}},  // cut short
        {"\xC3"
         "a",
         {0xFFFD, U'a'}},  // a lead byte without its follower
    };
    for (const Case& c : cases) {
        std::vector<char32_t> read;
        for (std::size_t i = 0; i < c.text.size();) {
            read.push_back(TextLayout::NextCodePoint(c.text, i));
        }
        EXPECT_EQ(read, c.points) << c.text;
    }
}

TEST_F(TextTest, ALineSitsWhereItsAlignmentPutsIt) {
    const float width = TextLayout::Width("LEVEL", *atlas, 40.0f);
    ASSERT_GT(width, 100.0f);
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
        float penStart;  // where the line's pen starts
        float topAtMost;
        float bottomAtLeast;
    };
    const float ascent = atlas->Ascent(FontFace::Bold) * 40.0f;
    const float height = (atlas->Ascent(FontFace::Bold) - atlas->Descent(FontFace::Bold)) * 40.0f;
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 100.0f, 300.0f, 300.0f - height},
        {HorizontalAlignment::Centre, VerticalAlignment::Middle, 300.0f - 0.5f * width, 250.0f + 0.5f * height,
         250.0f - 0.5f * height},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 500.0f - width, 200.0f + height, 200.0f},
    };
    for (const Case& c : cases) {
        const auto quads = Lay(Label("LEVEL", 40.0f, c.h, c.v));
        ASSERT_EQ(quads.size(), 5u);
        const Rect bounds = Bounds(quads);
        // "L" starts at its bearing from the pen; the ink stays inside the line box (capitals above the descent).
        const float margin = static_cast<float>(GlyphAtlas::Spread) / GlyphAtlas::EmPixels;
        EXPECT_NEAR(bounds.x, c.penStart + (atlas->Find(FontFace::Bold, U'L').left + margin) * 40.0f, 0.01f);
        EXPECT_LE(bounds.y + bounds.height, c.topAtMost + 1.0f);
        EXPECT_GE(bounds.y, c.bottomAtLeast - 1.0f);
        EXPECT_NEAR(quads.front().screen.y + quads.front().screen.height,
                    (c.topAtMost - ascent) + atlas->Find(FontFace::Bold, U'L').top * 40.0f, 0.01f);
    }
}

TEST_F(TextTest, RunsKeepTheirColoursAndSizesAndLinesStackDownwards) {
    const auto quads = Lay(Label("AB\n<color=#FF0000><size=20>C</size></color>", 40.0f));
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].color, Color::White());
    EXPECT_EQ(quads[2].color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(quads[2].pixelSize, 20.0f);
    EXPECT_LT(Ink(quads[2]).y + Ink(quads[2]).height, Ink(quads[0]).y);  // the second line is below
    // Each line is centred on its own.
    const float lineOne = 0.5f * (Ink(quads[0]).x + Ink(quads[1]).x + Ink(quads[1]).width);
    EXPECT_NEAR(lineOne, 300.0f, 6.0f);
    EXPECT_NEAR(Ink(quads[2]).x + 0.5f * Ink(quads[2]).width, 300.0f, 4.0f);
}

TEST_F(TextTest, ASquashedObjectSquashesItsGlyphsAndSmallTextUsesTheRegularFace) {
    UiDrawItem squashed = Label("MM", 40.0f);
    squashed.pixelScale = {0.5f, 1.0f};
    const Rect normal = Bounds(Lay(Label("MM", 40.0f)));
    const Rect narrow = Bounds(Lay(squashed));
    EXPECT_NEAR(narrow.width, 0.5f * normal.width, 0.5f);
    EXPECT_NEAR(narrow.height, normal.height, 0.01f);
    EXPECT_EQ(TextLayout::FaceFor(12.0f), FontFace::Regular);
    EXPECT_EQ(TextLayout::FaceFor(30.0f), FontFace::Bold);
    EXPECT_LT(TextLayout::Width("mmmm", *atlas, 12.0f), 4 * atlas->Find(FontFace::Bold, U'm').advance * 12.0f);
}

TEST_F(TextTest, EmptyTextAndSpacesMakeNoQuads) {
    EXPECT_TRUE(Lay(Label("", 40.0f)).empty());
    EXPECT_TRUE(Lay(Label("   ", 40.0f)).empty());
    UiDrawItem flat = Label("A", 40.0f);
    flat.pixelScale = {1.0f, 0.0f};  // flattened to nothing
    EXPECT_TRUE(Lay(flat).empty());
}

}  // namespace
}  // namespace corvalen::platform

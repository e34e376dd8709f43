// The kept pictures of repeating label texts: what a picture holds (the text, and a plate that leaves no gap for
// what lies under it), and that a text is drawn once however many labels show it, at the size they need.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/gles/EmbeddedFonts.h"
#include "platform/gles/GlyphAtlas.h"
#include "platform/gles/TextPictureCache.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextMeasure.h"
#include "support/BakedAtlasTest.h"

namespace corvalen::platform {
namespace {

class TextPictureCacheTest : public testing::BakedAtlasTest {
protected:
    // A fare label's text at a scale, in a 260 x 80 unit rectangle, canvas units equal to pixels.
    static UiDrawItem Label(const std::string& markup, float scale = 1.0f, float plate = 0.15f) {
        UiDrawItem item;
        item.kind = UiDrawKind::Text;
        item.screenRect = {100, 200, 260 * scale, 80 * scale};
        item.pixelScale = {scale, scale};
        const RichText text = RichText::Parse(markup, 54, Color::White());
        item.runs = text.Runs();
        item.lineCount = text.LineCount();
        item.fitScale = TextMeasure::FitScale(item.Block());
        item.textRect = TextMeasure::Extent(item.Block());
        item.outlineWidth = 0.1f;
        item.backingPadding = plate;
        item.cachedPicture = true;
        return item;
    }

    static int Text(const TextPicture& picture, int x, int y) {
        return picture.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                               static_cast<std::size_t>(x)) *
                              2];
    }
    static int Under(const TextPicture& picture, int x, int y) {
        return picture.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                               static_cast<std::size_t>(x)) *
                                  2 +
                              1];
    }
};

TEST_F(TextPictureCacheTest, ThePlateLeavesNoGapInsideItAndThePictureEndsClearAllRound) {
    const TextPicture picture = TextPictureCache::Draw(Label("+$806"), *atlas, 64.0f);
    ASSERT_GT(picture.width, 0);
    EXPECT_EQ(picture.emPixels, 64.0f);
    int ink = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            ink += Text(picture, x, y) == 255 ? 1 : 0;
            const bool edge = x == 0 || y == 0 || x == picture.width - 1 || y == picture.height - 1;
            if (edge) {
                EXPECT_EQ(Text(picture, x, y) + Under(picture, x, y), 0) << x << "," << y;
            }
            const bool solid = x >= picture.solid.x && x + 1 <= picture.solid.x + picture.solid.width &&
                               y >= picture.solid.y && y + 1 <= picture.solid.y + picture.solid.height;
            if (solid) {
                EXPECT_EQ(Under(picture, x, y), 255) << x << "," << y;
            }
        }
    }
    EXPECT_GT(ink, 1000);  // the strokes of five bold glyphs 64 pixels to the em
    // The solid part spans the text but its round ends, and its height but a pixel each side.
    EXPECT_GT(picture.solid.width, picture.lines.width * 0.6f);
    EXPECT_GT(picture.solid.height, 40.0f);

    // Without the plate the rim alone leaves the counters and the gaps between the glyphs open.
    const TextPicture open = TextPictureCache::Draw(Label("+$806", 1.0f, 0.0f), *atlas, 64.0f);
    int gaps = 0;
    for (int y = static_cast<int>(open.lines.y); y < static_cast<int>(open.lines.y + open.lines.height); ++y) {
        for (int x = static_cast<int>(open.lines.x); x < static_cast<int>(open.lines.x + open.lines.width); ++x) {
            gaps += Under(open, x, y) == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(gaps, 500);
    EXPECT_EQ(open.solid.width, 0.0f);
}

TEST_F(TextPictureCacheTest, ATextIsDrawnOnceForEveryLabelShowingItAndAgainOnlyToBeShownLarger) {
    TextPictureCache cache(*atlas);
    TextPictureCache::Placement placement;
    cache.BeginFrame();
    // A hundred labels growing in, all of one text: one picture, drawn at the steps' size, read at a level that
    // matches each label's size.
    for (int i = 1; i <= 100; ++i) {
        ASSERT_TRUE(cache.Place(Label("+$200", static_cast<float>(i) / 100.0f), placement));
    }
    EXPECT_EQ(cache.Drawn(), 1u);
    // The last one is full size, 54 pixels an em of a 64-pixel picture; a quarter of it reads two levels down.
    EXPECT_NEAR(placement.lod, std::log2(64.0f / 54.0f), 0.02f);
    ASSERT_TRUE(cache.Place(Label("+$200", 0.25f), placement));
    EXPECT_NEAR(placement.lod, 2.0f + std::log2(64.0f / 54.0f), 0.2f);
    // The picture's lines lie where the label's text is, so the quad holds the label's text rectangle.
    const UiDrawItem grown = Label("+$200");
    ASSERT_TRUE(cache.Place(grown, placement));
    EXPECT_LE(placement.screen.x, grown.textRect.x);
    EXPECT_GE(placement.screen.x + placement.screen.width, grown.textRect.x + grown.textRect.width);
    EXPECT_LE(placement.screen.y, grown.textRect.y);
    EXPECT_GE(placement.screen.y + placement.screen.height, grown.textRect.y + grown.textRect.height);
    EXPECT_EQ(cache.Drawn(), 1u);

    // Another text is a picture of its own; a label larger than the picture draws it again, larger.
    ASSERT_TRUE(cache.Place(Label("+$6"), placement));
    EXPECT_EQ(cache.Drawn(), 2u);
    ASSERT_TRUE(cache.Place(Label("+$200", 2.0f), placement));
    EXPECT_EQ(cache.Drawn(), 3u);
    ASSERT_TRUE(cache.Place(Label("+$200", 1.0f), placement));
    EXPECT_EQ(cache.Drawn(), 3u);

    // A text in two colours, or one too large for a layer, is not kept: it is drawn glyph by glyph.
    EXPECT_FALSE(cache.Place(Label("+$<color=#FFD340>7</color>"), placement));
    EXPECT_FALSE(cache.Place(Label("+$200", 6.0f), placement));
    EXPECT_EQ(cache.Drawn(), 3u);
}

TEST_F(TextPictureCacheTest, WhenEveryLayerIsShownThisFrameANewTextWaitsAndTakesTheStalestLayerNextFrame) {
    TextPictureCache cache(*atlas);
    TextPictureCache::Placement placement;
    cache.BeginFrame();
    for (int i = 0; i < TextPictureCache::Layers; ++i) {
        ASSERT_TRUE(cache.Place(Label("+$" + std::to_string(i)), placement)) << i;
    }
    EXPECT_FALSE(cache.Place(Label("+$new"), placement));
    cache.BeginFrame();
    // Every text but "+$0" is shown again; the new one takes that layer.
    for (int i = 1; i < TextPictureCache::Layers; ++i) {
        ASSERT_TRUE(cache.Place(Label("+$" + std::to_string(i)), placement));
    }
    ASSERT_TRUE(cache.Place(Label("+$new"), placement));
    EXPECT_EQ(placement.layer, 0);
    EXPECT_EQ(cache.Drawn(), static_cast<std::size_t>(TextPictureCache::Layers) + 1);
}

}  // namespace
}  // namespace corvalen::platform

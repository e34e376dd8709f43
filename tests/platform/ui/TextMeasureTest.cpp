// Text measured headless with the embedded faces' metrics: widths, the extent of a label's text in its
// rectangle, and a text too long or too tall for its label drawn just small enough to fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/TextMeasure.h"
#include "platform/ui/UiTestScene.h"

namespace corvalen::testing {
namespace {

using platform::FontFace;
using platform::FontMetrics;
using platform::HorizontalAlignment;
using platform::Rect;
using platform::RichText;
using platform::TextBlock;
using platform::TextLabel;
using platform::TextMeasure;
using platform::UiDrawItem;
using platform::UiDrawKind;
using platform::VerticalAlignment;

// Expected widths and heights are built by hand from FontMetrics and compared with TextMeasure;
// after that, whole labels are checked through the draw list. The two meet in fitScale: a draw
// item carries it, below 1 when the text was shrunk, and TextMeasure::Size takes it into account
// for the item's block. Label fields have to be set before ItemOf is called, because it returns a
// snapshot of the item.
bool Inside(const Rect& inner, const Rect& outer) {
    // Absorbs float rounding, as a text shrunk to the exact width of its label may end a hair past
    // the edge.
    constexpr float Slack = 0.01f;
    return inner.x >= outer.x - Slack && inner.y >= outer.y - Slack &&
           inner.x + inner.width <= outer.x + outer.width + Slack &&
           inner.y + inner.height <= outer.y + outer.height + Slack;
}

class TextMeasureTest : public UiFixture {
protected:
    platform::Canvas& canvas = MakeCanvas();

    TextLabel& MakeLabel(const std::string& text, platform::Vector2 size, float fontSize) {
        auto& label = MakeRect("Label", canvas.Object(), {0.5f, 0.5f}, size).Object().AddComponent<TextLabel>();
        label.fontSize = fontSize;
        label.SetText(text);
        return label;
    }

    UiDrawItem ItemOf(const TextLabel& label) {
        for (const UiDrawItem& item : Ui().DrawList()) {
            // Labels made here share one name, so the match is by object address.
            if (item.kind == UiDrawKind::Text && item.object == &label.Object()) {
                return item;
            }
        }
        // This failure does not stop the test, so the caller goes on with an empty item.
        ADD_FAILURE() << "the label is not drawn";
        return {};
    }
};

TEST_F(TextMeasureTest, AWidthIsTheSumOfTheAdvancesAndKerningAtThePixelSize) {
    const float av = (FontMetrics::Advance(FontFace::Bold, U'A') + FontMetrics::Kerning(FontFace::Bold, U'A', U'V') +
                      FontMetrics::Advance(FontFace::Bold, U'V')) *
                     40.0f;
    EXPECT_FLOAT_EQ(TextMeasure::Width("AV", 40.0f), av);
    // Were the kerning zero, the first check would pass even if Width ignored it.
    EXPECT_LT(FontMetrics::Kerning(FontFace::Bold, U'A', U'V'), 0.0f);
    EXPECT_FLOAT_EQ(TextMeasure::Width("AV", 40.0f, 0.5f), 0.5f * av);
    // Small text is measured in the narrower regular face.
    EXPECT_LT(TextMeasure::Width("mmmm", 12.0f), 4 * FontMetrics::Advance(FontFace::Bold, U'm') * 12.0f);
    EXPECT_EQ(TextMeasure::Width("", 40.0f), 0.0f);
}

TEST_F(TextMeasureTest, AnExtentSitsWhereTheAlignmentPutsTheText) {
    const RichText text = RichText::Parse("LEVEL", 40.0f, platform::Color::White());
    const float width = TextMeasure::Width("LEVEL", 40.0f);
    const float height = (FontMetrics::Ascent(FontFace::Bold) - FontMetrics::Descent(FontFace::Bold)) * 40.0f;
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
        Rect expected;
    };
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, {100, 300 - height, width, height}},
        {HorizontalAlignment::Centre,
         VerticalAlignment::Middle,
         {300 - 0.5f * width, 250 - 0.5f * height, width, height}},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, {500 - width, 200, width, height}},
    };
    for (const Case& c : cases) {
        TextBlock block{&text.Runs(), text.LineCount(), {100, 200, 400, 100}, {1, 1}, c.h, c.v, 1.0f};
        const Rect extent = TextMeasure::Extent(block);
        EXPECT_NEAR(extent.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(extent.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(extent.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(extent.height, c.expected.height, 1e-3f);
    }
}

TEST_F(TextMeasureTest, ATextLongerOrTallerThanItsLabelShrinksJustEnoughToFit) {
    struct Case {
        const char* text;
        platform::Vector2 size;
        float fontSize;
        bool shrinks;
    };
    const Case cases[] = {
        {"BUY", {200, 80}, 36, false},  // fits: drawn as written
        {"RAILWAY CAR\n1 LVL.", {230, 100}, 34, true},  // too wide
        {"ONE\nTWO\nTHREE\nFOUR", {400, 100}, 40, true},  // too tall
        {"+$1.23K", {260, 80}, 54, false},
        {"SETTINGS", {100, 80}, 26, true},  // shrunk to a size that is spaced looser
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLabel& label = MakeLabel(c.text, c.size, c.fontSize);
        const UiDrawItem item = ItemOf(label);
        EXPECT_EQ(item.fitScale < 1.0f, c.shrinks) << item.fitScale;
        EXPECT_TRUE(Inside(item.textRect, item.screenRect))
            << item.textRect.x << "," << item.textRect.y << " " << item.textRect.width << "x" << item.textRect.height;
        if (c.shrinks) {
            // Just enough: a little larger would not fit.
            UiDrawItem larger = item;
            larger.fitScale = item.fitScale * 1.02f;
            const platform::Vector2 size = TextMeasure::Size(larger.Block());
            EXPECT_TRUE(size.x > item.screenRect.width || size.y > item.screenRect.height);
        }
        label.Object().SetActive(false);
    }
}

TEST_F(TextMeasureTest, SmallTextIsSetLooserSoATightPairNoLongerRunsTogether) {
    // How far past the first character's advance the second's pen stands, in ems: the kerning at display sizes.
    const auto extra = [](const std::string& pair, float size) {
        const RichText text = RichText::Parse(pair, size, platform::Color::White());
        const TextBlock block{&text.Runs(),           1,   {0, 0, 1000, 200}, {1, 1}, HorizontalAlignment::Left,
                              VerticalAlignment::Top, 1.0f};
        std::vector<platform::PlacedGlyph> placed;
        TextMeasure::Lay(block, placed);
        EXPECT_EQ(placed.size(), 2u);
        const FontFace face = TextMeasure::FaceFor(size);
        // Measured as it is laid out.
        EXPECT_NEAR(TextMeasure::Width(pair, size),
                    placed.back().pen - placed.front().pen + FontMetrics::Advance(face, placed.back().codepoint) * size,
                    1e-3f);
        return (placed.back().pen - placed.front().pen) / size - FontMetrics::Advance(face, U'L');
    };
    ASSERT_LT(FontMetrics::Kerning(FontFace::Bold, U'L', U'V'), -0.1f);  // the foot of the L runs under the V
    ASSERT_EQ(FontMetrics::Kerning(FontFace::Bold, U'L', U'L'), 0.0f);
    float tight = -1.0f, plain = -1.0f;
    for (const float size : {60.0f, TextMeasure::LooseBelow, 32.0f, 24.0f, TextMeasure::LoosestAt, 12.0f}) {
        SCOPED_TRACE(size);
        const float lv = extra("LV", size), ll = extra("LL", size);
        if (size >= TextMeasure::LooseBelow) {
            EXPECT_FLOAT_EQ(lv, FontMetrics::Kerning(FontFace::Bold, U'L', U'V'));  // as the face sets it
            EXPECT_FLOAT_EQ(ll, 0.0f);
        }
        EXPECT_GE(lv, tight - 1e-6f);  // never tighter than at a larger size
        EXPECT_GE(ll, plain - 1e-6f);
        if (size <= TextMeasure::LoosestAt) {
            EXPECT_GT(lv, 0.0f);  // the V clear of the L's foot
            EXPECT_GT(ll, 0.03f);
        }
        tight = lv;
        plain = ll;
    }
    EXPECT_LT(extra("LV", 32.0f), extra("LV", 24.0f));  // loosening by degrees, not at one size
}

TEST_F(TextMeasureTest, ATextTooWideForItsLabelGivesUpTheLooserSpacingBeforeItShrinks) {
    const std::string text = "REDUCED MOTION: ON";
    const float font = 28.0f;
    const UiDrawItem probe = ItemOf(MakeLabel(text, {2000, 100}, font));
    const float pixels = font * probe.pixelScale.y;
    ASSERT_LT(pixels, TextMeasure::LooseBelow);
    const float loose = TextMeasure::Width(text, pixels) / probe.pixelScale.x;
    const float tight = TextMeasure::Width(text, pixels, 1.0f, false) / probe.pixelScale.x;
    ASSERT_GT(loose, tight + 4.0f);
    struct Case {
        float width;  // the label's, in canvas units
        bool shrinks;
        bool spacedLoose;
    };
    const Case cases[] = {
        {loose + 2.0f, false, true},  // room for the looser spacing
        {0.5f * (loose + tight), false, false},  // room for the text as the face sets it
        {0.8f * tight, true, false},  // shrunk, as far as the face's own spacing needs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const UiDrawItem item = ItemOf(MakeLabel(text, {c.width, 100}, font));
        EXPECT_EQ(item.fitScale < 1.0f, c.shrinks) << item.fitScale;
        EXPECT_EQ(item.looseSmallText, c.spacedLoose);
        EXPECT_TRUE(Inside(item.textRect, item.screenRect));
        if (c.shrinks) {
            EXPECT_NEAR(item.fitScale, 0.8f, 0.01f);
        }
    }
}

TEST_F(TextMeasureTest, ALabelToldNotToShrinkRunsPastItsRectangle) {
    // The same words at the same size and width shrink in the test above, so only the flag can
    // make the difference here.
    TextLabel& label = MakeLabel("RAILWAY CAR", {230, 100}, 34);
    label.shrinkToFit = false;
    const UiDrawItem item = ItemOf(label);
    EXPECT_EQ(item.fitScale, 1.0f);
    EXPECT_GT(item.textRect.width, item.screenRect.width);
}

// The lines a wrap makes, each as its runs' texts joined, "|" between runs of one line.
std::vector<std::string> WrappedLines(const std::string& markup, float width) {
    const RichText parsed = RichText::Parse(markup, 40.0f, platform::Color::White());
    std::vector<platform::TextRun> out;
    const int count = TextMeasure::Wrap(parsed.Runs(), parsed.LineCount(), width, out);
    std::vector<std::string> lines(static_cast<std::size_t>(std::max(count, 0)));
    int previousLine = -1;
    for (const platform::TextRun& run : out) {
        std::string& line = lines.at(static_cast<std::size_t>(run.line));
        line += (run.line == previousLine ? "|" : "") + run.text;
        previousLine = run.line;
    }
    return lines;
}

TEST_F(TextMeasureTest, AWrapBreaksEachLineAtTheLastSpaceThatFitsAndKeepsTheTextsOwnLines) {
    // At 40 units an em, "Nothing was" fits in 300 units and "Nothing was imported:" does not.
    ASSERT_LT(TextMeasure::Width("Nothing was", 40.0f), 300.0f);
    ASSERT_GT(TextMeasure::Width("Nothing was imported:", 40.0f), 300.0f);
    struct Case {
        const char* markup;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"BUY", 300, {"BUY"}},  // fits: as it was
        {"Nothing was imported: no file", 300, {"Nothing was", "imported: no", "file"}},
        {"Nothing was   imported:", 300, {"Nothing was", "imported:"}},  // the spaces at a break go
        {"one\n\ntwo", 300, {"one", "", "two"}},  // an empty line stays
        {"Nothing was\nimported: no file", 300, {"Nothing was", "imported: no", "file"}},
        {"Nothing <color=#FF0000>was imported</color>", 300, {"Nothing |was", "imported"}},
        {"corvalen-save-of-yesterday.json", 300, {"corvalen-sav", "e-of-yesterd", "ay.json"}},  // between letters
        {"Nothing was imported", 0, {"Nothing was imported"}},  // no width: as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        const std::vector<std::string> lines = WrappedLines(c.markup, c.width);
        EXPECT_EQ(lines, c.lines);
        if (c.width <= 0.0f) {
            continue;
        }
        // Each line fits, and is as full as it can be: the next line's first word (or letter) would not fit on it.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string plain = lines[i];
            plain.erase(std::remove(plain.begin(), plain.end(), '|'), plain.end());
            EXPECT_LE(TextMeasure::Width(plain, 40.0f), c.width) << plain;
            if (i + 1 < lines.size() && !plain.empty() && !lines[i + 1].empty()) {
                const bool spaced = std::string(c.markup).find(' ') != std::string::npos;
                const std::string next =
                    spaced ? " " + lines[i + 1].substr(0, lines[i + 1].find(' ')) : lines[i + 1].substr(0, 1);
                EXPECT_GT(TextMeasure::Width(plain + next, 40.0f), c.width) << plain << " + " << next;
            }
        }
    }
}

TEST_F(TextMeasureTest, AWrappingLabelKeepsItsSizeWhereShrinkingWouldHaveMadeItSmall) {
    const std::string refusal = "Nothing was imported: the file edited.json was changed after it was exported";
    TextLabel& shrunk = MakeLabel(refusal, {800, 330}, 44);
    const float shrunkScale = ItemOf(shrunk).fitScale;
    shrunk.Object().SetActive(false);
    TextLabel& wrapped = MakeLabel(refusal, {800, 330}, 44);
    wrapped.wrap = true;
    const UiDrawItem item = ItemOf(wrapped);
    EXPECT_LT(shrunkScale, 0.6f);
    EXPECT_EQ(item.fitScale, 1.0f);
    EXPECT_GT(item.lineCount, 1);
    EXPECT_TRUE(Inside(item.textRect, item.screenRect));
    EXPECT_EQ(wrapped.Text(), refusal) << "the text keeps its own lines";
    // A text too tall even when wrapped still shrinks to fit.
    wrapped.SetText(refusal + "\n" + refusal + "\n" + refusal);
    const UiDrawItem tall = ItemOf(wrapped);
    EXPECT_LT(tall.fitScale, 1.0f);
    EXPECT_TRUE(Inside(tall.textRect, tall.screenRect));
}

}  // namespace
}  // namespace corvalen::testing

// Rich-text parsing: sizes, colours, their closing tags and nesting, line breaks, and markup that is not a
// tag staying in the text as written; and the label's parse cache following its text, size and colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/ui/UiTestScene.h"

namespace corvalen::testing {
namespace {

using platform::Color;
using platform::RichText;
using platform::TextLabel;
using platform::TextRun;

// Each row of a table is parsed with one fixed base size and base colour, and the resulting runs
// and line count are compared with the expected ones. A second test covers the tag-free text
// joined back together, line breaks included. The last one goes through a TextLabel in an engine
// scene, where text, size and colour change between reads and the runs must keep up.
constexpr float Base = 36.0f;
// The alpha is below 1 so that a tag colour that ignored it would show up: 80 in the last two hex
// digits is 128/255, and the run must end up with about 0.251.
constexpr Color Ink{0.2f, 0.4f, 0.6f, 0.5f};
constexpr Color Red{1, 0, 0, 0.5f};  // a tag's alpha is multiplied by the base alpha
constexpr Color Green{0, 1, 0, 0.5f};

// One run as the parser should return it: the size and colour already resolved, alpha multiplied
// in, and the line counted from 0.
struct Expected {
    std::string text;
    float size;
    Color color;
    int line;
};

// Used only in failure messages. Numbers print with six decimals, so two runs can look alike here
// and still differ in the exact comparison.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs) {
        out += "[" + run.text + "|" + std::to_string(run.fontSize) + "|" + run.color.ToHex() + "/" +
               std::to_string(run.color.a) + "|" + std::to_string(run.line) + "]";
    }
    return out;
}

TEST(UiRichTextTest, ParsesMarkupIntoRuns) {
    struct Case {
        const char* markup;
        std::vector<Expected> runs;
        int lines;
    };
    const Case cases[] = {
        {"", {}, 0},
        {"plain", {{"plain", Base, Ink, 0}}, 1},
        {"TICKET \n<size=30> 12 LVL.", {{"TICKET ", Base, Ink, 0}, {" 12 LVL.", 30, Ink, 1}}, 2},
        {"<size=30>big", {{"big", 30, Ink, 0}}, 1},
        {"<size=12.5>x</size>y", {{"x", 12.5f, Ink, 0}, {"y", Base, Ink, 0}}, 1},
        {"a<color=#FF0000>b<size=20>c</size>d</color>e",
         {{"a", Base, Ink, 0}, {"b", Base, Red, 0}, {"c", 20, Red, 0}, {"d", Base, Red, 0}, {"e", Base, Ink, 0}},
         1},
        {"<size=20>a<size=10>b</size>c</size>d",
         {{"a", 20, Ink, 0}, {"b", 10, Ink, 0}, {"c", 20, Ink, 0}, {"d", Base, Ink, 0}},
         1},
        {"<color=#FF0000>r<color=#00ff00>g</color>r</color>",
         {{"r", Base, Red, 0}, {"g", Base, Green, 0}, {"r", Base, Red, 0}},
         1},
        {"<color=#00FF0080>h", {{"h", Base, {0, 1, 0, (128.0f / 255.0f) * 0.5f}, 0}}, 1},
        {"<SIZE=12>a</Size>b", {{"a", 12, Ink, 0}, {"b", Base, Ink, 0}}, 1},
        // A tag that changes nothing leaves one run, and a size tag spans a line break.
        {"a<size=36></size>b", {{"ab", Base, Ink, 0}}, 1},
        {"<size=20>a\nb", {{"a", 20, Ink, 0}, {"b", 20, Ink, 1}}, 2},
        {"a\n\nb\n", {{"a", Base, Ink, 0}, {"b", Base, Ink, 2}}, 4},
        // Not tags: shown as written.
        {"<b>x</b>", {{"<b>x</b>", Base, Ink, 0}}, 1},
        {"<color=#12>x", {{"<color=#12>x", Base, Ink, 0}}, 1},
        {"<color=red>x", {{"<color=red>x", Base, Ink, 0}}, 1},
        {"<color=FF0000>x", {{"<color=FF0000>x", Base, Ink, 0}}, 1},
        {"x</size>y</color>", {{"x</size>y</color>", Base, Ink, 0}}, 1},
        {"<size=>a<size=-3>b<size=1.5.2>c<size=3 >d", {{"<size=>a<size=-3>b<size=1.5.2>c<size=3 >d", Base, Ink, 0}}, 1},
        {"<size=30", {{"<size=30", Base, Ink, 0}}, 1},
        {"1 < 2 > 0 <<size=20>x", {{"1 < 2 > 0 <", Base, Ink, 0}, {"x", 20, Ink, 0}}, 1},
        {"<size=20>a</color>b", {{"a</color>b", 20, Ink, 0}}, 1},
    };
    for (const Case& c : cases) {
        const RichText parsed = RichText::Parse(c.markup, Base, Ink);
        std::vector<TextRun> expected;
        for (const Expected& run : c.runs) {
            expected.push_back({run.text, run.size, run.color, run.line});
        }
        // The counts are compared first, so the loop never indexes past the shorter list, and it
        // stops at the first difference.
        bool same = parsed.Runs().size() == expected.size();
        for (std::size_t i = 0; same && i < expected.size(); ++i) {
            const TextRun& a = parsed.Runs()[i];
            const TextRun& b = expected[i];
            // Floats are compared exactly, so an expected value has to be written as the same
            // float calculation the parser ends up with.
            same = a.text == b.text && a.fontSize == b.fontSize && a.color == b.color && a.line == b.line;
        }
        EXPECT_TRUE(same) << c.markup << "\n got " << Describe(parsed.Runs()) << "\nwant " << Describe(expected);
        EXPECT_EQ(parsed.LineCount(), c.lines) << c.markup;
    }
}

// Breaks must come back even where no run stands next to them, as with the empty line and the
// trailing break in the second text.
TEST(UiRichTextTest, PlainTextDropsTheMarkupAndKeepsTheLines) {
    EXPECT_EQ(RichText::Parse("STATION \n<size=30> 3 LVL.", Base, Ink).PlainText(), "STATION \n 3 LVL.");
    EXPECT_EQ(RichText::Parse("a\n\n<b>b</b>\n", Base, Ink).PlainText(), "a\n\n<b>b</b>\n");
    EXPECT_EQ(RichText::Parse("", Base, Ink).PlainText(), "");
}

class UiLabelTest : public UiFixture {};

// Size and colour are plain fields, so no setter announces a change and Parsed() has to notice it
// on the next read. The second run, " 12", is the one checked because it lies outside the size tag
// and takes the base size: 50, then 60.
TEST_F(UiLabelTest, TheRunsFollowTheTextTheBaseSizeAndTheBaseColour) {
    auto& label = engine.CreateObject("Money").AddComponent<TextLabel>();
    label.fontSize = 50;
    label.color = Color::White();
    label.SetText("<size=30>$</size> 12");
    ASSERT_EQ(label.Parsed().Runs().size(), 2u);
    EXPECT_EQ(label.Parsed().Runs()[1].fontSize, 50.0f);
    label.fontSize = 60;
    label.color = Color::Clear();
    EXPECT_EQ(label.Parsed().Runs()[1].fontSize, 60.0f);
    EXPECT_EQ(label.Parsed().Runs()[1].color, Color::Clear());
    label.SetText("$ 13");
    EXPECT_EQ(label.Text(), "$ 13");
    EXPECT_EQ(label.PlainText(), "$ 13");
    ASSERT_EQ(label.Parsed().Runs().size(), 1u);
    EXPECT_EQ(label.Parsed().Runs()[0].color, Color::Clear());
}

}  // namespace
}  // namespace corvalen::testing

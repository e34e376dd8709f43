// Tests for Color: the default opaque alpha, channel arithmetic, blending and hexadecimal text.
// Hex parsing gets a table of malformed inputs because colour strings arrive from data files.
#include "platform/math/Color.h"

#include <gtest/gtest.h>

namespace corvalen::platform {
namespace {

// Checks colour values as four float channels: how they are built, combined and blended, and how
// they turn into hexadecimal text and back. FromHex reads text into an optional colour and ToHex
// writes the three colour channels, and the last test joins the two to show that no byte value is
// lost on the way.
TEST(ColorTest, ThreeChannelsGiveAnOpaqueColour) {
    EXPECT_EQ((Color{1, 0, 0}), Color::Red());
    EXPECT_EQ(Color{}, Color::Black());
    EXPECT_EQ(Color::Clear().a, 0.0f);
    EXPECT_EQ(Color::Yellow(), (Color{1, 1, 0, 1}));
    EXPECT_NE(Color::Black(), Color::Clear());
}

TEST(ColorTest, ArithmeticCoversAllFourChannels) {
    const Color c{0.5f, 0.25f, 1.0f, 0.5f};
    // Sums are not clamped to 1, so brightness above the displayable range survives until ToHex
    // limits it.
    EXPECT_EQ(c + Color::White(), (Color{1.5f, 1.25f, 2.0f, 1.5f}));
    EXPECT_EQ(Color::White() - c, (Color{0.5f, 0.75f, 0.0f, 0.5f}));
    EXPECT_EQ(c * (Color{0.5f, 2.0f, 0.0f, 1.0f}), (Color{0.25f, 0.5f, 0.0f, 0.5f}));
    EXPECT_EQ(c * 2.0f, (Color{1.0f, 0.5f, 2.0f, 1.0f}));
    EXPECT_EQ(2.0f * c, c * 2.0f);
    EXPECT_EQ(c / 2.0f, (Color{0.25f, 0.125f, 0.5f, 0.25f}));
}

TEST(ColorTest, LerpBlendsAlphaAndClamps) {
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), 0.25f), (Color{0.25f, 0.25f, 0.25f, 0.25f}));
    // The blend factor is limited to the range 0 to 1, so -1 gives the first colour and 7 the
    // second instead of running past them.
    EXPECT_EQ(Color::Lerp(Color::Red(), Color::Blue(), -1.0f), Color::Red());
    EXPECT_EQ(Color::Lerp(Color::Red(), Color::Blue(), 7.0f), Color::Blue());
}

TEST(ColorTest, FromHexReadsSixOrEightDigits) {
    struct Case {
        const char* text;
        Color expected;
    };
    // The digits are read in pairs as red, green, blue and an optional alpha, with or without a
    // leading #. In #0000FF80 the last pair is 128, so alpha is 128 / 255; with six digits alpha
    // is 1.
    const Case cases[] = {
        {"#FF0000", Color::Red()},
        {"00ff00", Color::Green()},
        {"#0000FF80", {0, 0, 1, 128 / 255.0f}},
        {"#1a2B3c", {26 / 255.0f, 43 / 255.0f, 60 / 255.0f, 1}},
        {"FFFFFF00", {1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Color> parsed = Color::FromHex(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected);
    }
}

TEST(ColorTest, FromHexRejectsMalformedText) {
    // The three-digit short form, surrounding spaces, a second # and a 0x prefix are all refused,
    // as is a sign inside a digit pair (FF00-0).
    const char* const cases[] = {"",        "#",        "#FFF",     "#FFFFF",   "#FFFFFFF", "#FFFFFFFFF", "#GG0000",
                                 "#FF 000", " #FF0000", "#FF0000 ", "##FF0000", "FF00-0",   "0x00FF00"};
    for (const char* text : cases) {
        EXPECT_FALSE(Color::FromHex(text).has_value()) << '"' << text << '"';
    }
}

TEST(ColorTest, ToHexRoundsAndClampsEachChannel) {
    EXPECT_EQ(Color::Red().ToHex(), "FF0000");
    // Alpha is not written: 0.2 leaves no trace in the text, so a translucent colour comes back
    // from it opaque.
    EXPECT_EQ((Color{26 / 255.0f, 43 / 255.0f, 60 / 255.0f, 0.2f}).ToHex(), "1A2B3C");
    // 0.5 * 255 = 127.5 rounds up; 0.498 * 255 = 126.99 rounds to 127.
    EXPECT_EQ((Color{0.5f, 0.498f, 0.002f}).ToHex(), "807F01");
    EXPECT_EQ((Color{1.7f, -0.3f, 1.0f}).ToHex(), "FF00FF");
    // Every byte survives the trip through a float channel.
    for (int byte = 0; byte < 256; ++byte) {
        const Color grey{byte / 255.0f, byte / 255.0f, byte / 255.0f};
        EXPECT_EQ(Color::FromHex(grey.ToHex()), grey) << byte;
    }
    EXPECT_EQ(Color::FromHex("#0c7fe4")->ToHex(), "0C7FE4");
}

}  // namespace
}  // namespace corvalen::platform

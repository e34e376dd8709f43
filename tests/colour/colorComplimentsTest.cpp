// Tests for complements: light's complements in RGB, painters' complements in RYB, the complemented key
// in CMYK, and the array complement against any limit.
#include "colour/colorCompliments.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "colour/ColourMatchers.h"

namespace corvalen {
namespace {

using colourtest::IsColor;
using platform::Color;

struct ComplementCase {
    colorSpace model;
    Color colour;
    Color complement;
};

TEST(ColorComplimentsTest, ComplementsDependOnTheModel) {
    const ComplementCase cases[] = {
        {colorSpace::RGB, Color::Red(), Color{0.0f, 1.0f, 1.0f}},
        {colorSpace::RGB, Color{0.2f, 0.4f, 1.0f, 0.5f}, Color{0.8f, 0.6f, 0.0f}},
        {colorSpace::RYB, Color::Red(), Color::Green()},
        {colorSpace::RYB, Color::Blue(), Color{1.0f, 0.5f, 0.0f}},
        {colorSpace::RYB, Color::Yellow(), Color{1.0f, 0.0f, 1.0f}},
        // The key is complemented too: red's empty key becomes full, so its complement is black.
        {colorSpace::CMYK, Color::Red(), Color::Black()},
        {static_cast<colorSpace>(-4), Color::Red(), Color::Black()},
    };
    for (const ComplementCase& c : cases) {
        EXPECT_THAT(colorCompliments::complimentary(c.colour, c.model), IsColor(c.complement))
            << "model " << static_cast<int>(c.model) << " colour " << ::testing::PrintToString(c.colour);
    }
    EXPECT_THAT(colorCompliments::complimentary_inRGB_colorSpace(Color::White()), IsColor(Color::Black()));
    EXPECT_THAT(colorCompliments::complimentary_inRYB_colorSpace(Color::Green()), IsColor(Color::Red()));
    EXPECT_THAT(colorCompliments::complimentary_inCMYK_colorSpace(Color::Black()), IsColor(Color::Black()));
}

TEST(ColorComplimentsTest, ArraysAreComplementedAgainstTheLimit) {
    EXPECT_THAT(colorCompliments::complimentary(std::vector<float>{10.0f, 200.5f, 300.0f}, 255),
                ::testing::ElementsAre(245.0f, 54.5f, -45.0f));
    EXPECT_THAT(colorCompliments::complimentary(std::vector<float>{0.25f}, 1), ::testing::ElementsAre(0.75f));
    EXPECT_TRUE(colorCompliments::complimentary(std::vector<float>{}, 255).empty());
}

}  // namespace
}  // namespace corvalen

// Tests for the array helpers: the one-line print format of every printable type, and the in-place
// nanCheck and clamp that hand back the very array they were given.
#include "colour/colorOtherOps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/Log.h"

namespace corvalen {
namespace {

using platform::Log;

// Feeds small fixed vectors, colours and arrays to the helpers, then compares the captured log
// lines or the input vector with exact expectations. The log capture outlives a single test, so
// the fixture empties it before each body runs; the full line lists below depend on that. nanCheck
// is judged by its values and its log lines, clamp by its values and its silence.
class ColorOtherOpsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
};

TEST_F(ColorOtherOpsTest, PrintWritesTheLabelAndTheElementsOnOneLine) {
    colorOtherOps::print("pos", platform::Vector3{1.0f, 2.5f, -3.0f});
    colorOtherOps::print(platform::Vector3{0.0f, 0.0f, 0.0f});
    // Alpha is left out of the line: four components go in here and three numbers come out.
    colorOtherOps::print("tint", platform::Color{1.0f, 0.5f, 0.25f, 0.0f});
    colorOtherOps::print(platform::Color{0.1f, 0.2f, 0.3f});
    colorOtherOps::print("uv", platform::Vector2{0.75f, 1e20f});
    colorOtherOps::print(platform::Vector2{-0.5f, 2.0f});
    colorOtherOps::print("q", platform::Vector4{1.0f, 2.0f, 3.0f, 4.0f});
    colorOtherOps::print(platform::Vector4{});
    // These values pin the number format. 441.67294 and 0.33333334 keep the eight digits needed to
    // read the same float back, and 16777216 (2^24) is written without an exponent, unlike the
    // 1e20 above.
    colorOtherOps::print("arr", std::vector<float>{441.67294f, 1.0f / 3.0f, 127.5f, 255.0f, 16777216.0f});
    colorOtherOps::print(std::vector<float>{});
    EXPECT_THAT(Log::Captured(),
                ::testing::ElementsAre("pos (1, 2.5, -3)", " (0, 0, 0)", "tint (1, 0.5, 0.25)", " (0.1, 0.2, 0.3)",
                                       "uv (0.75, 1e+20)", " (-0.5, 2)", "q (1, 2, 3, 4)", " (0, 0, 0, 0)",
                                       "arr (441.67294, 0.33333334, 127.5, 255, 16777216)", " ()"));
}

TEST_F(ColorOtherOpsTest, NanCheckZeroesInvalidNumbersInPlaceWithALineEach) {
    std::vector<float> values{1.0f, std::numeric_limits<float>::quiet_NaN(), -2.0f,
                              -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    std::vector<float>& result = colorOtherOps::nanCheck(values);
    EXPECT_EQ(&result, &values);
    EXPECT_THAT(values, ::testing::ElementsAre(1.0f, 0.0f, -2.0f, 0.0f, 0.0f));
    EXPECT_THAT(Log::Captured(), ::testing::ElementsAre("is NAN", "is Inf or Neg Inf", "is Inf or Neg Inf"));
}

TEST_F(ColorOtherOpsTest, ClampBoundsInPlaceAndLeavesNan) {
    std::vector<float> values{-5.0f, 0.5f, 300.0f, std::numeric_limits<float>::quiet_NaN()};
    std::vector<float>& result = colorOtherOps::clamp(values, 0.0f, 255.0f);
    EXPECT_EQ(&result, &values);
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_EQ(values[1], 0.5f);
    EXPECT_EQ(values[2], 255.0f);
    // NaN compares unequal even to itself, so an equality check could not confirm that the element
    // was left alone.
    EXPECT_TRUE(std::isnan(values[3]));
    EXPECT_TRUE(Log::Captured().empty());
}

}  // namespace
}  // namespace corvalen

// The canvas's size in device pixels from its size on the page and the pixel ratio, and where a point on the page
// lands on the engine's screen (origin bottom-left).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/web/portable/CanvasSize.h"

namespace corvalen::platform {
namespace {

struct SizeCase {
    double cssWidth;
    double cssHeight;
    double ratio;
    int pixelWidth;
    int pixelHeight;
};

class CanvasSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CanvasSizeTest, RoundsToWholePixels) {
    const SizeCase& c = GetParam();
    const CanvasSize size = CanvasSize::For(c.cssWidth, c.cssHeight, c.ratio);
    EXPECT_EQ(size.pixelWidth, c.pixelWidth);
    EXPECT_EQ(size.pixelHeight, c.pixelHeight);
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinite = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Sizes, CanvasSizeTest,
    ::testing::Values(SizeCase{412, 915, 2.625, 824, 1830},  // a phone held upright, drawn at two pixels a CSS pixel
                      SizeCase{915, 412, 2.625, 1830, 824},  // the same phone turned
                      SizeCase{390, 844, 3, 780, 1688},  // a phone of three device pixels a CSS pixel
                      SizeCase{360, 800, 2, 720, 1600},  // two: the device's own pixels
                      SizeCase{540, 960, 1, 540, 960}, SizeCase{1280, 720, 1.5, 1920, 1080},
                      SizeCase{100.4, 100.6, 1, 100, 101},
                      SizeCase{0, 0, 2, 2, 2},  // a canvas not laid out yet counts as 1 CSS pixel
                      SizeCase{300, 150, 0, 300, 150},  // a ratio that is no positive number counts as 1
                      SizeCase{300, 150, NaN, 300, 150}, SizeCase{NaN, -5, 1, 1, 1},
                      SizeCase{300, 150, Infinite, 300, 150}, SizeCase{300, 150, 100, 600, 300},
                      SizeCase{6000, 3000, 2, 8192, 4096}));  // never larger

TEST(CanvasSizeTest, APointOnThePageLandsOnTheScreenFromTheBottomLeft) {
    const CanvasSize size = CanvasSize::For(412, 915, 2.625);
    const Vector2 topLeft = size.ToScreen(0, 0);
    EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 1830.0f);
    const Vector2 bottomRight = size.ToScreen(412, 915);
    EXPECT_FLOAT_EQ(bottomRight.x, 824.0f);
    EXPECT_FLOAT_EQ(bottomRight.y, 0.0f);
    const Vector2 middle = size.ToScreen(206, 457.5);
    EXPECT_FLOAT_EQ(middle.x, 412.0f);
    EXPECT_FLOAT_EQ(middle.y, 915.0f);
}

}  // namespace
}  // namespace corvalen::platform

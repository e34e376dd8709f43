// Tests for Vector2: arithmetic, length and direction, and the clamped and unclamped blends.
// Blends are checked past both ends because the clamp is what keeps a glide from overshooting.
#include "platform/math/Vector2.h"

#include <gtest/gtest.h>

namespace corvalen::platform {
namespace {

// This is checked while compiling, so it breaks the build if the constructor, the addition or the
// comparison stops being constexpr.
static_assert(Vector2{1, 2} + Vector2{3, 5} == Vector2{4, 7}, "usable in constant expressions");

TEST(Vector2Test, ArithmeticWorksPerComponent) {
    const Vector2 a{1.5f, -2.0f};
    const Vector2 b{0.5f, 4.0f};
    // The extra parentheses around braced values are needed because the preprocessor would
    // otherwise split the macro arguments at the comma inside the braces.
    EXPECT_EQ(a + b, (Vector2{2.0f, 2.0f}));
    EXPECT_EQ(a - b, (Vector2{1.0f, -6.0f}));
    EXPECT_EQ(-a, (Vector2{-1.5f, 2.0f}));
    EXPECT_EQ(a * 2.0f, (Vector2{3.0f, -4.0f}));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(b / 2.0f, (Vector2{0.25f, 2.0f}));
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(Vector2::Dot(a, b), 0.75f - 8.0f);

    Vector2 c = a;
    c += b;
    EXPECT_EQ(c, a + b);
    c -= b;
    // Adding and then subtracting b restores a exactly because these values are small binary
    // fractions that do not round.
    EXPECT_EQ(c, a);
    c *= -2.0f;
    EXPECT_EQ(c, (Vector2{-3.0f, 4.0f}));
}

TEST(Vector2Test, LengthDistanceAndDirection) {
    const Vector2 v{3, 4};
    EXPECT_FLOAT_EQ(v.SqrMagnitude(), 25.0f);
    EXPECT_FLOAT_EQ(v.Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5.0f);
    EXPECT_FLOAT_EQ(v.Normalized().x, 0.6f);
    EXPECT_FLOAT_EQ(v.Normalized().y, 0.8f);
    // A zero vector has no direction, so it stays zero instead of turning into NaN through a
    // division by zero.
    EXPECT_EQ(Vector2{}.Normalized(), Vector2{});
}

TEST(Vector2Test, LerpClampsWhileLerpUnclampedExtrapolates) {
    struct Case {
        float t;
        Vector2 clamped;
        Vector2 unclamped;
    };
    const Vector2 a{0, 10};
    const Vector2 b{4, 2};
    // The step from a to b is (4, -8). At t = 2 the unclamped blend gives (0 + 8, 10 - 16) = (8,
    // -6), while the clamped one stops at b.
    const Case cases[] = {
        {-1.0f, a, {-4, 18}},
        {0.0f, a, a},
        {0.25f, {1, 8}, {1, 8}},
        {1.0f, b, b},
        {2.0f, b, {8, -6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(Vector2::Lerp(a, b, c.t), c.clamped);
        EXPECT_EQ(Vector2::LerpUnclamped(a, b, c.t), c.unclamped);
    }
}

}  // namespace
}  // namespace corvalen::platform

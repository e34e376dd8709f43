// Tests for Vector3: the left-handed cross product, indexing, scaling, length and blending.
// The cross-product cases pin the handedness that every rotation and camera matrix relies on.
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

namespace corvalen::platform {
namespace {

// Evaluated while compiling, so a flipped handedness or a lost constexpr stops the build before
// any test runs.
static_assert(Vector3::Cross(Vector3::Up(), Vector3::Forward()) == Vector3::Right(), "usable in constant expressions");

// The three axes follow each other in a cycle, each pair in order giving the next. Swapping the
// operands negates the result, which the fourth check covers.
TEST(Vector3Test, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Up()), -Vector3::Right());

    const Vector3 a{1, -2, 3};
    const Vector3 b{4, 0.5f, -1};
    const Vector3 c = Vector3::Cross(a, b);
    // Written as the two products of each component; for x that is (-2)(-1) - 3 * 0.5 = 2 - 1.5.
    // The result (0.5, 13, 8.5) must then be perpendicular to both inputs.
    EXPECT_EQ(c, (Vector3{2.0f - 1.5f, 12.0f + 1.0f, 0.5f + 8.0f}));
    EXPECT_FLOAT_EQ(Vector3::Dot(c, a), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::Dot(c, b), 0.0f);
}

TEST(Vector3Test, ArithmeticWorksPerComponent) {
    const Vector3 a{1, 2, 3};
    const Vector3 b{-2, 0.5f, 4};
    EXPECT_EQ(a + b, (Vector3{-1, 2.5f, 7}));
    EXPECT_EQ(a - b, (Vector3{3, 1.5f, -1}));
    EXPECT_EQ(-a, (Vector3{-1, -2, -3}));
    EXPECT_EQ(a * 3.0f, (Vector3{3, 6, 9}));
    EXPECT_EQ(3.0f * a, a * 3.0f);
    EXPECT_EQ(a / 4.0f, (Vector3{0.25f, 0.5f, 0.75f}));
    // Scale multiplies component by component and returns a vector, unlike Dot, which sums the
    // same products into one number.
    EXPECT_EQ(Vector3::Scale(a, b), (Vector3{-2, 1, 12}));
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), -2.0f + 1.0f + 12.0f);
    EXPECT_NE(a, b);

    Vector3 c = a;
    c += b;
    c -= a;
    EXPECT_EQ(c, b);
    c *= 2.0f;
    EXPECT_EQ(c, (Vector3{-4, 1, 8}));
    EXPECT_EQ(Vector3::One() * 0.0f, Vector3::Zero());
}

TEST(Vector3Test, IndexReadsAndWritesEachComponent) {
    Vector3 v{7, 8, 9};
    EXPECT_EQ(v[0], 7.0f);
    EXPECT_EQ(v[1], 8.0f);
    EXPECT_EQ(v[2], 9.0f);
    // Writing through the index works because it returns a reference to the component, so the
    // change must be visible in v itself.
    v[1] = -1.0f;
    v[2] += 1.0f;
    // Reading through a const reference selects the const form of the index operator, which the
    // calls above do not use.
    const Vector3& view = v;
    EXPECT_EQ(view[1], -1.0f);
    EXPECT_EQ(v, (Vector3{7, -1, 10}));
}

TEST(Vector3Test, LengthDistanceAndDirection) {
    const Vector3 v{2, 3, 6};
    EXPECT_FLOAT_EQ(v.SqrMagnitude(), 49.0f);
    EXPECT_FLOAT_EQ(v.Magnitude(), 7.0f);
    // The two points differ by (2, 3, 6), so the distance repeats the length 7 from sqrt(4 + 9 +
    // 36).
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {3, 4, 7}), 7.0f);
    const Vector3 n = v.Normalized();
    EXPECT_FLOAT_EQ(n.x, 2.0f / 7.0f);
    EXPECT_FLOAT_EQ(n.y, 3.0f / 7.0f);
    EXPECT_FLOAT_EQ(n.z, 6.0f / 7.0f);
    // There is no direction to keep, so zero comes back instead of a division by zero.
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
}

TEST(Vector3Test, LerpClampsWhileLerpUnclampedExtrapolates) {
    const Vector3 a{0, 10, -2};
    const Vector3 b{4, 2, 2};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.25f), (Vector3{1, 8, -1}));
    EXPECT_EQ(Vector3::Lerp(a, b, -3.0f), a);
    EXPECT_EQ(Vector3::Lerp(a, b, 1.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, 5.0f), b);
    // Half a step past b: (0 + 6, 10 - 12, -2 + 6) = (6, -2, 4). The negative t below goes the
    // same way past a.
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), (Vector3{6, -2, 4}));
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, -0.5f), (Vector3{-2, 14, -4}));
}

}  // namespace
}  // namespace corvalen::platform

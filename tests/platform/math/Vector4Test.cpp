// Tests for Vector4: arithmetic, the dot product, indexing and the clamped blend.
// Components default to zero so a Vector4{} is a well-defined value.
#include "platform/math/Vector4.h"

#include <gtest/gtest.h>

namespace corvalen::platform {
namespace {

TEST(Vector4Test, ArithmeticWorksPerComponent) {
    const Vector4 a{1, 2, 3, 4};
    const Vector4 b{0.5f, -1, 2, -4};
    EXPECT_EQ(a + b, (Vector4{1.5f, 1, 5, 0}));
    EXPECT_EQ(a - b, (Vector4{0.5f, 3, 1, 8}));
    EXPECT_EQ(-b, (Vector4{-0.5f, 1, -2, 4}));
    EXPECT_EQ(a * 2.0f, (Vector4{2, 4, 6, 8}));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(a / 2.0f, (Vector4{0.5f, 1, 1.5f, 2}));
    EXPECT_NE(a, b);
    EXPECT_EQ(Vector4{}, (Vector4{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(Vector4::Dot(a, b), 0.5f - 2.0f + 6.0f - 16.0f);
}

TEST(Vector4Test, IndexReadsAndWritesEachComponent) {
    Vector4 v{1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i], static_cast<float>(i + 1));
        v[i] *= 10.0f;
    }
    EXPECT_EQ(v, (Vector4{10, 20, 30, 40}));
}

TEST(Vector4Test, LerpIsClampedToBothEnds) {
    const Vector4 a{0, 0, 8, 1};
    const Vector4 b{4, -4, 0, 1};
    EXPECT_EQ(Vector4::Lerp(a, b, 0.5f), (Vector4{2, -2, 4, 1}));
    EXPECT_EQ(Vector4::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector4::Lerp(a, b, 2.0f), b);
}

}  // namespace
}  // namespace corvalen::platform

// The shared random source: repeatable from a seed, and its ranges stay inside their bounds.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

namespace corvalen::platform {
namespace {

// Draws from generators with fixed seeds, so a failure comes back on the next run. The integer
// overload of Range leaves its upper bound out while the float overload may return it, and the
// later tests hold that difference.
TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    Random a(42);
    Random b(42);
    Random c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        differs |= x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, IntegerRangeExcludesItsUpperBoundAndReachesEveryValue) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(2, 5);
        ASSERT_GE(value, 2);
        ASSERT_LT(value, 5);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(random.Range(1, 2), 1);
    // An empty or reversed range gives back its first argument, here 5 and then 9.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(9, 3), 9);
    // The width of this range is 4294967295, too large for an int, so subtracting the bounds as
    // ints would overflow.
    const int wide = random.Range(-2147483647 - 1, 2147483647);
    EXPECT_LT(wide, 2147483647);
}

TEST(RandomTest, FloatRangeIsClosedAndUniformEnough) {
    Random random(11);
    double sum = 0.0;
    // Both start on the wrong side of the range, so the first draw replaces them.
    float low = 1.0f;
    float high = -1.0f;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const float value = random.Range(-0.23f, 0.23f);
        ASSERT_GE(value, -0.23f);
        ASSERT_LE(value, 0.23f);
        low = std::min(low, value);
        high = std::max(high, value);
        sum += value;
    }
    EXPECT_NEAR(sum / draws, 0.0, 0.01);
    EXPECT_LT(low, -0.22f);
    EXPECT_GT(high, 0.22f);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
}  // namespace corvalen::platform

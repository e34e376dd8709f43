// The game's float functions are the correctly rounded floats of the true values (to which any two C libraries'
// double results round alike), checked against long double over sweeps of each function's inputs, plus exact points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "platform/math/FloatMath.h"

namespace corvalen::platform {
namespace {

// Compares the game's float functions with long double references over a range of inputs. A Sweep
// pairs the two functions with the range to walk, the parameterised test steps through it and
// counts the results that differ, and a separate test pins points whose answers are known.
struct Sweep {
    const char* name;
    std::function<float(float)> game;
    std::function<long double(long double)> truth;
    float from;
    float to;
};

class FloatMathSweepTest : public ::testing::TestWithParam<Sweep> {};

TEST_P(FloatMathSweepTest, GivesTheCorrectlyRoundedFloat) {
    const Sweep& sweep = GetParam();
    constexpr int Steps = 20000;
    int wrong = 0;
    for (int i = 0; i <= Steps; ++i) {
        // The loop includes both ends, so it tests 20001 inputs; for Sin from -40 to 40 they lie
        // 0.004 apart.
        const float x = sweep.from + (sweep.to - sweep.from) * static_cast<float>(i) / Steps;
        // The reference gets the already rounded x, so both functions see the same input and only
        // the result is rounded to float.
        const float expected = static_cast<float>(sweep.truth(static_cast<long double>(x)));
        const float got = sweep.game(x);
        // Only the first three mismatches are printed, to keep a broken function from flooding the
        // output, while the count goes on for the check after the loop.
        if (got != expected && ++wrong <= 3) {
            ADD_FAILURE() << sweep.name << "(" << x << ") gave " << got << ", not " << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Constants such as 1.7f are widened from their float value, because 1.7L is a slightly different
// number and would make the reference answer another question. Tan stops at 1.5 on either side,
// short of its pole near 1.571. The final lambda names each test after its sweep, and gtest needs
// those names to be unique.
INSTANTIATE_TEST_SUITE_P(
    Functions, FloatMathSweepTest,
    ::testing::Values(
        Sweep{"Sin", FloatMath::Sin, [](long double x) { return sinl(x); }, -40.0f, 40.0f},
        Sweep{"Cos", FloatMath::Cos, [](long double x) { return cosl(x); }, -40.0f, 40.0f},
        Sweep{"Tan", FloatMath::Tan, [](long double x) { return tanl(x); }, -1.5f, 1.5f},
        Sweep{"Acos", FloatMath::Acos, [](long double x) { return acosl(x); }, -1.0f, 1.0f},
        Sweep{"Exp", FloatMath::Exp, [](long double x) { return expl(x); }, -20.0f, 20.0f},
        Sweep{"Atan2", [](float y) { return FloatMath::Atan2(y, 1.7f); },
              [](long double y) { return atan2l(y, static_cast<long double>(1.7f)); }, -30.0f, 30.0f},
        Sweep{"Pow", [](float level) { return FloatMath::Pow(std::floor(level), 1.8f); },
              [](long double level) { return powl(floorl(level), static_cast<long double>(1.8f)); }, 1.0f, 20000.0f},
        Sweep{"PowOfAFraction", [](float v) { return FloatMath::Pow(v, 0.45f); },
              [](long double v) { return powl(v, static_cast<long double>(0.45f)); }, 0.0f, 1.0f}),
    [](const ::testing::TestParamInfo<Sweep>& info) { return std::string(info.param.name); });

TEST(FloatMathTest, ExactPoints) {
    EXPECT_EQ(FloatMath::Sin(0.0f), 0.0f);
    EXPECT_EQ(FloatMath::Cos(0.0f), 1.0f);
    // A zero keeps its sign through the sine, as the libraries give it.
    EXPECT_TRUE(std::signbit(FloatMath::Sin(-0.0f)));
    EXPECT_FALSE(std::signbit(FloatMath::Sin(0.0f)));
    EXPECT_EQ(FloatMath::Cos(-0.0f), 1.0f);
    EXPECT_EQ(FloatMath::Tan(0.0f), 0.0f);
    EXPECT_EQ(FloatMath::Exp(0.0f), 1.0f);
    EXPECT_EQ(FloatMath::Pow(2.0f, 10.0f), 1024.0f);
    EXPECT_EQ(FloatMath::Pow(9.0f, 0.5f), 3.0f);
    EXPECT_EQ(FloatMath::Pow(1.0f, 1.6f), 1.0f);
    EXPECT_EQ(FloatMath::Acos(1.0f), 0.0f);
    EXPECT_EQ(FloatMath::Acos(-1.0f), static_cast<float>(M_PI));
    EXPECT_EQ(FloatMath::Atan2(1.0f, 1.0f), static_cast<float>(M_PI / 4));
    EXPECT_TRUE(std::isnan(FloatMath::Acos(2.0f)));
}

// Small angles skip the library call; whatever path a pair takes, the float is the library's double rounded, bit for
// bit, signed zeros and NaNs included.
TEST(FloatMathTest, Atan2IsTheLibrarysDoubleRounded) {
    const auto bitsOf = [](float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof value);
        return bits;
    };
    const auto check = [&](float y, float x) {
        const float expected = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
        const float got = FloatMath::Atan2(y, x);
        return (std::isnan(expected) && std::isnan(got)) || bitsOf(expected) == bitsOf(got);
    };
    constexpr float Inf = std::numeric_limits<float>::infinity();
    constexpr float Tiny = std::numeric_limits<float>::denorm_min();
    const float edges[][2] = {{0.0f, 1.0f},     {-0.0f, 1.0f},    {0.0f, -1.0f},         {-0.0f, -1.0f},
                              {1.0f, 0.0f},     {-1.0f, Inf},     {1.0f, Inf},           {Inf, 1.0f},
                              {Inf, Inf},       {1.0f, -Inf},     {Tiny, 1.0f},          {-Tiny, 3e38f},
                              {0.125f, 1.0f},   {-0.125f, 1.0f},  {0.12500001f, 1.0f},   {1e-3f, 0.99999f},
                              {2.5e-4f, 1.0f},  {1.0f, 8.0f},     {std::nanf(""), 1.0f}, {1.0f, std::nanf("")},
                              {1e-30f, 1e-29f}, {-3e-39f, 1e-37f}};
    for (const auto& pair : edges) {
        EXPECT_TRUE(check(pair[0], pair[1])) << "Atan2(" << pair[0] << ", " << pair[1] << ")";
    }
    // Turns between two frames (x near 1, y far smaller) and ratios up to past the series' reach, of either sign.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_int_distribution<int> octave(-40, 3);
    int wrong = 0;
    for (int i = 0; i < 2000000; ++i) {
        const float x = std::ldexp(1.0f + unit(random), octave(random) / 4);
        const float y = x * std::ldexp(unit(random), octave(random)) * (i % 2 == 0 ? 1.0f : -1.0f);
        if (!check(y, x) && ++wrong <= 3) {
            ADD_FAILURE() << "Atan2(" << y << ", " << x << ")";
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace corvalen::platform

// The game's float functions are the correctly rounded floats of the true values (to which any two C libraries'
// double results round alike), checked against long double over sweeps of each function's inputs, plus exact points.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/math/FloatMath.h"

namespace corvalen::platform {
namespace {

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
        const float x = sweep.from + (sweep.to - sweep.from) * static_cast<float>(i) / Steps;
        const float expected = static_cast<float>(sweep.truth(static_cast<long double>(x)));
        const float got = sweep.game(x);
        if (got != expected && ++wrong <= 3) {
            ADD_FAILURE() << sweep.name << "(" << x << ") gave " << got << ", not " << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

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

}  // namespace
}  // namespace corvalen::platform

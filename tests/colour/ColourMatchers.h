// Matching and readable failure output for colours in the colour-kit tests.
// Conversions divide by 255 and rescale, so colours are compared to within four ulps per channel.
#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "platform/math/Color.h"

namespace corvalen::platform {

inline void PrintTo(const Color& color, std::ostream* os) {
    *os << "(" << color.r << ", " << color.g << ", " << color.b << ", " << color.a << ")";
}

}  // namespace corvalen::platform

namespace corvalen::colourtest {

MATCHER_P(IsColor, expected, "is the colour " + ::testing::PrintToString(expected)) {
    return ::testing::ExplainMatchResult(::testing::FloatEq(expected.r), arg.r, result_listener) &&
           ::testing::ExplainMatchResult(::testing::FloatEq(expected.g), arg.g, result_listener) &&
           ::testing::ExplainMatchResult(::testing::FloatEq(expected.b), arg.b, result_listener) &&
           ::testing::ExplainMatchResult(::testing::FloatEq(expected.a), arg.a, result_listener);
}

// Element-wise to within four ulps, lengths included.
inline auto FloatsAre(const std::vector<float>& expected) {
    return ::testing::Pointwise(::testing::FloatEq(), expected);
}

}  // namespace corvalen::colourtest

// A vector's components each within a tolerance of the expected ones, each failure naming its axis.
#pragma once

#include <gtest/gtest.h>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace corvalen::testing {

inline void ExpectNear(platform::Vector3 actual, platform::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectNear(platform::Vector2 actual, platform::Vector2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace corvalen::testing

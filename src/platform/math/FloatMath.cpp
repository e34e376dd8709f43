// Widening a float to double is exact, and the double functions are the libraries' most accurate ones.
#include "platform/math/FloatMath.h"

#include <cmath>
#include <limits>

namespace corvalen::platform {

namespace {

double Wide(float x) { return static_cast<double>(x); }

}  // namespace

// A zero angle, as an Euler rotation about one axis has on the other two every frame, needs no library call:
// both libraries give sin(+-0) = +-0 and cos(+-0) = 1 exactly, as IEEE 754 asks.
float FloatMath::Sin(float x) { return x == 0.0f ? x : static_cast<float>(std::sin(Wide(x))); }
float FloatMath::Cos(float x) { return x == 0.0f ? 1.0f : static_cast<float>(std::cos(Wide(x))); }
float FloatMath::Tan(float x) { return static_cast<float>(std::tan(Wide(x))); }
float FloatMath::Acos(float x) { return static_cast<float>(std::acos(Wide(x))); }
// A small angle in the right half-plane, as every turn of a riding wagon between two frames is, comes from atan's
// series in double. Through the z^9 term the series misses atan z by under |z| 2^-43 for |z| <= 1/16, and the
// library's double is within a few of its last bits of atan z, so when the whole band of 2^-40 |z| around the sum
// rounds to one float, that float is the library's double rounded too. Otherwise (about one call in 40,000) the
// library decides. The series is summed in two halves at once, since its terms are all the caller waits for.
// A zero y and an infinite x keep the library's signed zeros.
float FloatMath::Atan2(float y, float x) {
    const double wideY = Wide(y);
    const double wideX = Wide(x);
    if (y != 0.0f && wideX > 0.0 && wideX <= std::numeric_limits<double>::max() && std::fabs(wideY) <= wideX * 0.0625) {
        const double z = wideY / wideX;
        const double z2 = z * z;
        const double z4 = z2 * z2;
        const double low = -1.0 / 3.0 + z2 * (1.0 / 5.0);
        const double high = -1.0 / 7.0 + z2 * (1.0 / 9.0);
        const double series = z + z * z2 * (low + z4 * high);
        const double band = std::fabs(z) * 0x1p-40;
        const float below = static_cast<float>(series - band);
        if (below == static_cast<float>(series + band)) {
            return below;
        }
    }
    return static_cast<float>(std::atan2(wideY, wideX));
}
float FloatMath::Exp(float x) { return static_cast<float>(std::exp(Wide(x))); }
float FloatMath::Pow(float base, float exponent) { return static_cast<float>(std::pow(Wide(base), Wide(exponent))); }

}  // namespace corvalen::platform

// Widening a float to double is exact, and the double functions are the libraries' most accurate ones.
#include "platform/math/FloatMath.h"

#include <cmath>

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
float FloatMath::Atan2(float y, float x) { return static_cast<float>(std::atan2(Wide(y), Wide(x))); }
float FloatMath::Exp(float x) { return static_cast<float>(std::exp(Wide(x))); }
float FloatMath::Pow(float base, float exponent) { return static_cast<float>(std::pow(Wide(base), Wide(exponent))); }

}  // namespace corvalen::platform

// A PCG-XSH-RR 32-bit generator with unbiased integer ranges (multiply-and-reject).
// Standard-library distributions differ between libstdc++ and libc++, so none is used here.
#include "platform/core/Random.h"

namespace corvalen::platform {

namespace {
constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
}

void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    increment_ = (seed << 1u) | 1u;
    NextUInt();
    state_ += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    const std::uint64_t old = state_;
    state_ = old * Multiplier + increment_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's method: the low word of the 64-bit product is biased only below this threshold.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32u));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes both ends reachable.
    return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float u = Value();
    const float value = min + (max - min) * u;
    // Rounding in the line above may step a hair past an end; keep the closed range exact.
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    return value < low ? low : (value > high ? high : value);
}

}  // namespace corvalen::platform

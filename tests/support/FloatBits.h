// A float's bit pattern and back, for tests that check a stored float arrives bit for bit (NaN payloads, -0), and a
// double's, for tests that hold a conversion to the very double it must give.
#pragma once

#include <cstdint>
#include <cstring>

namespace corvalen::testing {

inline std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline std::uint64_t Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float FromBits(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace corvalen::testing

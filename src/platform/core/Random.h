// The one shared, seedable random source of the engine.
// Its generator and distributions are our own so a seed gives the same draws on every compiler and library.
#pragma once

#include <cstdint>

namespace corvalen::platform {

class Random {
public:
    explicit Random(std::uint64_t seed = DefaultSeed) { Seed(seed); }

    static constexpr std::uint64_t DefaultSeed = 0x2545F4914F6CDD1DULL;

    void Seed(std::uint64_t seed);

    // A uniform integer from min (included) to max (excluded); min itself when the range is empty.
    int Range(int min, int max);

    // A uniform float from min to max, both included.
    float Range(float min, float max);

    // A uniform float from 0 to 1, both included.
    float Value();

    // The raw 32-bit draw everything above is built from.
    std::uint32_t NextUInt();

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace corvalen::platform

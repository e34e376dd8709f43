// The relative luminance and the contrast ratio of opaque colours, as readability guidelines define them, for any
// colour with r, g and b channels from 0 to 1: a test's own pixel, a read-back picture's, the engine's Color.
#pragma once

#include <algorithm>
#include <cmath>

namespace corvalen::testing {

inline float RelativeLuminance(float r, float g, float b) {
    const auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(r) + 0.7152f * channel(g) + 0.0722f * channel(b);
}

template <class Colour>
float Luminance(const Colour& c) {
    return RelativeLuminance(c.r, c.g, c.b);
}

// Two luminances' ratio, the lighter's over the darker's: from 1 (the same) to 21 (white on black).
inline float ContrastRatio(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

template <class Colour>
float Contrast(const Colour& a, const Colour& b) {
    return ContrastRatio(Luminance(a), Luminance(b));
}

}  // namespace corvalen::testing

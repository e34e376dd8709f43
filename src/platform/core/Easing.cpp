// The easing formulas. Written out per curve so every float operation happens in a fixed order.
#include "platform/core/Easing.h"

#include <cmath>

#include "platform/math/FloatMath.h"

namespace corvalen::platform {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float BackOvershoot = 1.70158f;

// Four arcs of one parabola, each shifted to its own centre and raised so that neighbours meet at
// 1. For t = 0.5 the second arc gives 7.5625 * 0.04545² + 0.75, about 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

// Expects t already clamped by Evaluate; nothing here checks the range.
float Easing::Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return OutQuad(t);
        case Ease::InOutQuad:
            if (t < 0.5f) {
                return 2.0f * t * t;
            } else {
                // The second half mirrors the first, and both give 0.5 at the middle; t = 0.75
                // gives u = 0.5 and 0.875.
                const float u = -2.0f * t + 2.0f;
                return 1.0f - u * u / 2.0f;
            }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic:
            if (t < 0.5f) {
                return 4.0f * t * t * t;
            } else {
                const float u = -2.0f * t + 2.0f;
                return 1.0f - u * u * u / 2.0f;
            }
        case Ease::InSine:
            return 1.0f - FloatMath::Cos(t * Pi / 2.0f);
        case Ease::OutSine:
            return FloatMath::Sin(t * Pi / 2.0f);
        case Ease::InOutSine:
            return -(FloatMath::Cos(Pi * t) - 1.0f) / 2.0f;
        case Ease::InBack:
            return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((BackOvershoot + 1.0f) * u + BackOvershoot) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is scaled down by two, which would halve the overshoot too; the larger
            // factor keeps it near 0.1.
            constexpr float s = BackOvershoot * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((s + 1.0f) * u - s) / 2.0f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            // The formula misses 0 at the start, giving about -0.0005, so the ends are returned
            // exactly.
            if (t == 0.0f || t == 1.0f) {
                return t;
            }
            return -FloatMath::Pow(2.0f, 10.0f * t - 10.0f) * FloatMath::Sin((t * 10.0f - 10.75f) * (2.0f * Pi / 3.0f));
        case Ease::OutElastic:
            // Without this, t = 1 would end near 1.0005.
            if (t == 0.0f || t == 1.0f) {
                return t;
            }
            return FloatMath::Pow(2.0f, -10.0f * t) * FloatMath::Sin((t * 10.0f - 0.75f) * (2.0f * Pi / 3.0f)) + 1.0f;
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed; t = 0.25 gives (1 - 0.7656) / 2,
            // about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace corvalen::platform

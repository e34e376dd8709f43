// Easing curves for tweens: the Penner family the game names, evaluated in single precision.
// Each maps progress 0..1 to an eased 0..1 (back and elastic curves overshoot on purpose).
#pragma once

namespace corvalen::platform {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve a tween uses when it names none.
inline constexpr Ease DefaultEase = Ease::OutQuad;

class Easing {
public:
    // Eased progress for t in 0..1; t outside that range is clamped first.
    static float Evaluate(Ease ease, float t) {
        if (!(t > 0.0f)) {
            t = 0.0f;  // also catches NaN
        } else if (t > 1.0f) {
            t = 1.0f;
        }
        // Nearly every tween runs the default curve, a frame's hundreds of label fades among them: it is worked
        // out here, without a call.
        return ease == Ease::OutQuad ? OutQuad(t) : Curve(ease, t);
    }

private:
    static float OutQuad(float t) { return -t * (t - 2.0f); }
    // Any curve, for t already in 0..1.
    static float Curve(Ease ease, float t);
};

}  // namespace corvalen::platform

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
    static float Evaluate(Ease ease, float t);
};

}  // namespace corvalen::platform

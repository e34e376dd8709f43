// Each cue is a few sine partials under a short envelope; the clips are made once per process and shared.
#include "scenes/SoundCues.h"

#include <cmath>
#include <string>
#include <vector>

namespace corvalen {

namespace {

using Clip = SoundController::Clip;

constexpr float TwoPi = 6.2831853f;

// A tone gliding from one pitch to another with a quick attack and an exponential decay.
Clip Tone(const std::string& name, float seconds, float fromHz, float toHz, float decay, float brightness) {
    return platform::AudioClip::Synthesize(name, seconds, SoundCues::SampleRate, [=](float t) {
        const float progress = t / seconds;
        const float hz = fromHz + (toHz - fromHz) * progress;
        const float phase = TwoPi * hz * t;
        const float envelope = std::min(1.0f, t * 200.0f) * std::exp(-decay * t);
        return envelope * (std::sin(phase) + brightness * std::sin(2.0f * phase) * 0.5f) * 0.6f;
    });
}

struct Clips {
    std::vector<Clip> reward;
    Clip cameraClick, levelIncome, buttonClick, upgrade, tapToSpeed;
};

const Clips& Made() {
    static const Clips clips = [] {
        Clips made;
        // Coins: three bright pings a third apart.
        made.reward = {Tone("coin-1", 0.18f, 1320, 1560, 18, 0.6f), Tone("coin-2", 0.18f, 1480, 1760, 18, 0.6f),
                       Tone("coin-3", 0.18f, 1660, 1980, 18, 0.6f)};
        made.cameraClick = Tone("camera-click", 0.06f, 2400, 1800, 60, 0.2f);
        made.levelIncome = Tone("level-full", 0.7f, 523, 1046, 4, 0.8f);
        made.buttonClick = Tone("button-click", 0.05f, 900, 700, 70, 0.1f);
        made.upgrade = Tone("upgrade", 0.35f, 660, 990, 8, 0.5f);
        made.tapToSpeed = Tone("tap", 0.08f, 300, 520, 40, 0.3f);
        return made;
    }();
    return clips;
}

}  // namespace

void SoundCues::Fill(SoundController& controller) {
    const Clips& clips = Made();
    controller._reward = clips.reward;
    controller._cameraClick = clips.cameraClick;
    controller._levelIncome = clips.levelIncome;
    controller._buttonClick = clips.buttonClick;
    controller._upgrade = clips.upgrade;
    controller._tapToSpeed = clips.tapToSpeed;
}

}  // namespace corvalen

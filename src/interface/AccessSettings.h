// The settings window's switches that are not the sound: the phone's buzz on a purchase and a level-up, larger
// text and reduced motion. Each is kept in the store, applies at once and is saved at once, and the next start of
// the game begins with it. Larger text and reduced motion act on the engine's interface and tweens, which outlive
// the scene, so the staging scene keeps what the last world set.
#pragma once

#include "platform/base/SharedInstance.h"
#include "platform/core/Component.h"

namespace corvalen {

class AccessSettings : public platform::Component, public platform::SharedInstance<AccessSettings> {
public:
    // Every text this many times its size with larger text.
    static constexpr float LargerTextScale = 1.25f;
    // A buzz short enough to feel like a tap, not an alarm.
    static constexpr int BuzzMilliseconds = 15;

    bool IsVibrationOn() const { return vibrationOn_; }
    bool IsLargerText() const { return largerText_; }
    bool IsReducedMotion() const { return reducedMotion_; }
    void SetVibrationOn(bool on);
    void SetLargerText(bool on);
    void SetReducedMotion(bool on);

    // A short buzz where the device has a motor and the player has not switched it off.
    void Buzz();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Apply();

    bool vibrationOn_ = true;
    bool largerText_ = false;
    bool reducedMotion_ = false;
};

}  // namespace corvalen

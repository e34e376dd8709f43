// What the device itself offers a game's player beyond the screen and the speaker: a short buzz of its vibration
// motor, and the player's own wish, set for every application, to see less motion. A platform without either
// registers no such service, and the game then neither buzzes nor assumes the wish.
#pragma once

namespace corvalen::platform {

class DeviceFeedback {
public:
    virtual ~DeviceFeedback() = default;

    // A buzz of that many milliseconds where the device can; nothing where it cannot.
    virtual void Vibrate(int milliseconds) = 0;
    // Whether the player has asked the system for reduced motion.
    virtual bool PrefersReducedMotion() const = 0;
};

}  // namespace corvalen::platform

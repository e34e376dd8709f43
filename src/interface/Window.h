// One pop-up window: opens by growing, closes by shrinking, and shows or hides the shared backdrop.
#pragma once

#include "platform/core/Component.h"

namespace corvalen {

// One window is open at a time: a window that opens while another pop-up window is open takes its place (the
// other shrinks away under the backdrop), and one that opens while the level-up window is open waits for that
// window to close, so two windows are never stacked with their texts showing through each other.
class Window : public platform::Component {
public:
    static constexpr float Seconds = 0.3f;
    static constexpr float TripledScale = 3.0f;

    // Grows to three times the unit scale (the offline earnings window).
    void OpenWindow();
    void OpenNormalWindow();
    void CloseWindow();

    // Open, or opening: the last of the operations above was an open.
    bool IsOpen() const { return open_; }
    // Shrinks away without touching the backdrop, for the window that takes its place.
    void GiveWay();

private:
    void Open(float scale);
    void ScaleTo(float scale);

    bool open_ = false;
};

}  // namespace corvalen

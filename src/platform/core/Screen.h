// The size of the screen the game draws on, in pixels (the window's drawable size, or a fixed size headless).
#pragma once

namespace corvalen::platform {

// The parts of the screen a phone keeps for itself (a notch, rounded corners, a gesture bar), in pixels from
// each edge; the interface keeps its controls out of them. A backend that knows them (the web build reads the
// browser's safe-area insets) sets them; elsewhere they are zero.
struct ScreenInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

class Screen {
public:
    // Headless runs and tests see a portrait phone screen of the canvas's reference size.
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Sizes below one pixel are raised to one, so nothing divides by zero.
    void SetSize(int width, int height) {
        width_ = width < 1 ? 1 : width;
        height_ = height < 1 ? 1 : height;
    }

    const ScreenInsets& SafeInsets() const { return safeInsets_; }
    // Negative or non-finite insets count as zero.
    void SetSafeInsets(ScreenInsets insets) {
        const auto clean = [](float inset) { return inset > 0.0f && inset < 1.0e9f ? inset : 0.0f; };
        safeInsets_ = {clean(insets.left), clean(insets.top), clean(insets.right), clean(insets.bottom)};
    }

private:
    int width_ = DefaultWidth;
    int height_ = DefaultHeight;
    ScreenInsets safeInsets_;
};

}  // namespace corvalen::platform

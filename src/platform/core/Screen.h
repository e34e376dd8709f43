// The size of the screen the game draws on, in pixels (the window's drawable size, or a fixed size headless).
#pragma once

namespace corvalen::platform {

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

private:
    int width_ = DefaultWidth;
    int height_ = DefaultHeight;
};

}  // namespace corvalen::platform

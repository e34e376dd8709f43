// The page's canvas with its WebGL2 context: the game's screen in a browser, at the device's pixel ratio, following
// the window through resizes and rotations.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Screen.h"
#include "platform/web/portable/CanvasSize.h"

namespace corvalen::platform {

class WebCanvas {
public:
    // The page's canvas element (web/index.html).
    static constexpr const char* Selector = "#canvas";

    // The canvas with a current WebGL2 context, or nullptr with error naming what the browser lacks and the fix.
    static std::unique_ptr<WebCanvas> Open(std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Reads the canvas's size on the page and the pixel ratio, and resizes the drawing buffer to match; with a new
    // size (a rotation) the phone's safe-area insets are read again. True when the size in pixels changed.
    bool Refresh();
    const CanvasSize& Size() const { return size_; }
    // The parts of the screen the phone keeps for itself, in the canvas's pixels.
    const ScreenInsets& SafeInsets() const { return insets_; }
    const std::string& Description() const { return description_; }

private:
    WebCanvas() = default;

    int context_ = 0;
    CanvasSize size_;
    ScreenInsets insets_;
    std::string description_;
};

}  // namespace corvalen::platform

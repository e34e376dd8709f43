// The size of the page's canvas in device pixels, from its size on the page (CSS pixels) and the device pixel
// ratio, and where a point given in CSS pixels lands on the engine's screen (pixels, origin bottom-left).
#pragma once

#include "platform/math/Vector2.h"

namespace corvalen::platform {

struct CanvasSize {
    // A phone's canvas is never drawn larger than this on a side; a larger request is scaled down whole.
    static constexpr int MaximumSide = 8192;
    // Device pixels drawn per CSS pixel at most. Past two, a phone's screen shows no sharper text to the eye, but
    // each frame shades (ratio / 2) squared times the pixels: 1.7 times at a ratio of 2.625, the difference between
    // 60 frames a second and 30 in a software renderer. The browser scales the canvas up the rest of the way.
    static constexpr double MaximumRatio = 2.0;

    double cssWidth = 1;
    double cssHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;

    // Rounds css size × ratio to whole pixels, at least 1 each, with the ratio at most MaximumRatio; a ratio or a
    // size that is not a positive number counts as 1.
    static CanvasSize For(double cssWidth, double cssHeight, double pixelRatio);

    // A point from a mouse or touch event, relative to the canvas's top-left corner in CSS pixels.
    Vector2 ToScreen(double cssX, double cssY) const;
};

}  // namespace corvalen::platform

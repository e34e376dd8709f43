// The canvas is drawn at the device's own resolution up to two device pixels per CSS pixel, so the game is as sharp
// as a phone's screen shows without shading pixels the eye cannot tell apart; each axis keeps its own css-to-pixel
// factor because rounding makes the two differ by a fraction.
#include "platform/web/portable/CanvasSize.h"

#include <algorithm>
#include <cmath>

namespace corvalen::platform {

namespace {

double Positive(double value) { return std::isfinite(value) && value > 0.0 ? value : 1.0; }

}  // namespace

CanvasSize CanvasSize::For(double cssWidth, double cssHeight, double pixelRatio) {
    CanvasSize size;
    size.cssWidth = Positive(cssWidth);
    size.cssHeight = Positive(cssHeight);
    double ratio = std::min(Positive(pixelRatio), MaximumRatio);
    const double largest = std::max(size.cssWidth, size.cssHeight) * ratio;
    if (largest > MaximumSide) {
        ratio *= MaximumSide / largest;
    }
    size.pixelWidth = std::max(1, static_cast<int>(std::lround(size.cssWidth * ratio)));
    size.pixelHeight = std::max(1, static_cast<int>(std::lround(size.cssHeight * ratio)));
    return size;
}

Vector2 CanvasSize::ToScreen(double cssX, double cssY) const {
    const double x = cssX * static_cast<double>(pixelWidth) / cssWidth;
    const double y = static_cast<double>(pixelHeight) - cssY * static_cast<double>(pixelHeight) / cssHeight;
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace corvalen::platform

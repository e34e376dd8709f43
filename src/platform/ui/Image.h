// A filled, optionally rounded rectangle of the interface: colour, fill ratio and direction, and whether
// it catches touches. It takes its object's rectangle (see UiRect); the renderer draws it from the draw list.
#pragma once

#include "platform/math/Color.h"
#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/core/Tweener.h"

namespace corvalen::platform {

// Which edge the filled part grows from as the fill ratio rises.
enum class FillDirection { FromLeft, FromRight, FromBottom, FromTop };

class Image : public Component {
public:
    Color color = Color::White();
    // Receives touches and blocks them from whatever lies under it.
    bool raycastTarget = true;
    // Rounded corners, in canvas units; the renderer limits it to half the shorter side.
    float cornerRadius = 0.0f;
    FillDirection fillDirection = FillDirection::FromLeft;

    // The fill ratio as it was set, out-of-range values included: game code reads back what it wrote.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount; }
    // The ratio drawn: clamped to 0..1, and NaN as empty.
    float DrawnFillAmount() const;
    // The filled part of a rectangle, for the ratio and direction given.
    static Rect FilledPart(const Rect& rect, float fill, FillDirection direction);

    // Eases the colour to target; a newer colour tween of this image replaces a running one.
    TweenHandle TweenColor(Color target, float duration);

    // Enabled, and its object shown (see UiRect::IsShown).
    bool IsVisible() const;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace corvalen::platform

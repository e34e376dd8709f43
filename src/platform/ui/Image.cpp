// Image fill and colour tweens. The fill is clamped only where it is drawn, because game code compares the
// value it stored (a level bar is set to earned / needed, which may run past 1 while a level-up waits).
#include "platform/ui/Image.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiRect.h"

namespace corvalen::platform {

float Image::DrawnFillAmount() const {
    if (!(fillAmount_ > 0.0f)) {
        return 0.0f;
    }
    return fillAmount_ < 1.0f ? fillAmount_ : 1.0f;
}

Rect Image::FilledPart(const Rect& rect, float fill, FillDirection direction) {
    const float f = !(fill > 0.0f) ? 0.0f : (fill < 1.0f ? fill : 1.0f);
    switch (direction) {
        case FillDirection::FromLeft:
            return {rect.x, rect.y, rect.width * f, rect.height};
        case FillDirection::FromRight:
            return {rect.x + rect.width * (1.0f - f), rect.y, rect.width * f, rect.height};
        case FillDirection::FromBottom:
            return {rect.x, rect.y, rect.width, rect.height * f};
        case FillDirection::FromTop:
            return {rect.x, rect.y + rect.height * (1.0f - f), rect.width, rect.height * f};
    }
    return rect;
}

TweenHandle Image::TweenColor(Color target, float duration) {
    return GetEngine().Tweens().Colour(*this, this, color, target, duration);
}

bool Image::IsVisible() const { return IsActiveAndEnabled() && UiRect::IsShown(Object()); }

}  // namespace corvalen::platform

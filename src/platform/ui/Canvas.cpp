// Canvas scaling and its registration with the engine's interface system while it is shown.
// The registration lasts from the enabled call to the disabled one, so a hidden canvas costs nothing.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiSystem.h"

namespace corvalen::platform {

// Converts between screen pixels and canvas units, and ties the canvas to UiSystem while it is
// enabled. SafeArea trims the screen, ScaleFor turns the trimmed size into one factor, and the
// sizes, rectangles and conversions multiply or divide by it. Nothing is cached, so a changed
// screen or referenceResolution counts from the next call. Disabling and destruction both
// unregister, but only while system_ is set.
Canvas::~Canvas() {
    if (system_ != nullptr) {
        system_->Unregister(*this);
    }
}

Rect Canvas::SafeArea(const Screen& screen) {
    const float width = static_cast<float>(screen.Width());
    const float height = static_cast<float>(screen.Height());
    const ScreenInsets& insets = screen.SafeInsets();
    // The origin is bottom-left, so the bottom inset becomes y. A 1080 x 2400 screen with insets
    // of 100 at the top and 60 at the bottom gives {0, 60, 1080, 2240}.
    const Rect safe{insets.left, insets.bottom, width - insets.left - insets.right,
                    height - insets.bottom - insets.top};
    // Insets that leave less than half of either side are not a phone's notch but a mistake: they are ignored.
    if (!(safe.width >= 0.5f * width) || !(safe.height >= 0.5f * height)) {
        return {0.0f, 0.0f, width, height};
    }
    return safe;
}

float Canvas::ScaleFor(Vector2 reference, float safeWidth, float safeHeight) {
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // sides.
    if (!(reference.x > 0.0f) || !(reference.y > 0.0f)) {
        return 1.0f;
    }
    const float shortReference = std::min(reference.x, reference.y);
    const float longReference = std::max(reference.x, reference.y);
    const bool landscape = safeWidth > safeHeight;
    const float across = (landscape ? safeHeight : safeWidth) / shortReference;
    const float along = (landscape ? safeWidth : safeHeight) / longReference;
    // The smaller ratio lets both sides fit. For 1080 x 1920 on a 2400 x 1080 safe area, across is
    // 1 and along is 1.25, so the factor is 1.
    const float scale = std::min(across, along);
    // A zero, negative, infinite or NaN factor becomes 1, so callers can divide by the result
    // without a check.
    return scale > 0.0f && scale < std::numeric_limits<float>::infinity() ? scale : 1.0f;
}

float Canvas::ScaleFactor() const {
    const Rect safe = SafeArea(GetEngine().GetScreen());
    return ScaleFor(referenceResolution, safe.width, safe.height);
}

Vector2 Canvas::Size() const {
    const Screen& screen = GetEngine().GetScreen();
    const float scale = ScaleFactor();
    // The whole screen is divided here, although the factor comes from the safe area alone.
    return {static_cast<float>(screen.Width()) / scale, static_cast<float>(screen.Height()) / scale};
}

Rect Canvas::Bounds() const {
    const Vector2 size = Size();
    return {0.0f, 0.0f, size.x, size.y};
}

Rect Canvas::SafeBounds() const {
    const Rect safe = SafeArea(GetEngine().GetScreen());
    const float scale = ScaleFactor();
    return {safe.x / scale, safe.y / scale, safe.width / scale, safe.height / scale};
}

Vector2 Canvas::CanvasToScreen(Vector2 point) const { return point * ScaleFactor(); }

Vector2 Canvas::ScreenToCanvas(Vector2 point) const { return point / ScaleFactor(); }

Rect Canvas::CanvasToScreenRect(const Rect& rect) const {
    const float scale = ScaleFactor();
    return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

void Canvas::OnEnabled() { UiSystem::Of(GetEngine()).Register(*this); }

void Canvas::OnDisabled() {
    if (system_ != nullptr) {
        system_->Unregister(*this);
    }
}

}  // namespace corvalen::platform

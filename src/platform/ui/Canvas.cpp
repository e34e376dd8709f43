// Canvas scaling and its registration with the engine's interface system while it is shown.
// The registration lasts from the enabled call to the disabled one, so a hidden canvas costs nothing.
#include "platform/ui/Canvas.h"

#include <limits>

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace corvalen::platform {

Canvas::~Canvas() {
    if (system_ != nullptr) {
        system_->Unregister(*this);
    }
}

float Canvas::ScaleFactor() const {
    const Screen& screen = GetEngine().GetScreen();
    const float width = static_cast<float>(screen.Width());
    const float height = static_cast<float>(screen.Height());
    // A reference size that cannot be fitted (not positive, or absurdly large) draws at one pixel per unit.
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) {
        return 1.0f;
    }
    const float byWidth = width / referenceResolution.x;
    const float byHeight = height / referenceResolution.y;
    const float scale = byWidth < byHeight ? byWidth : byHeight;
    return scale > 0.0f && scale < std::numeric_limits<float>::infinity() ? scale : 1.0f;
}

Vector2 Canvas::Size() const {
    const Screen& screen = GetEngine().GetScreen();
    const float scale = ScaleFactor();
    return {static_cast<float>(screen.Width()) / scale, static_cast<float>(screen.Height()) / scale};
}

Rect Canvas::Bounds() const {
    const Vector2 size = Size();
    return {0.0f, 0.0f, size.x, size.y};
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

// The root of a screen-space interface: a reference resolution scaled to the screen, and a sort order.
// Every interface element belongs to the nearest canvas on its object or above it.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace corvalen::platform {

class UiSystem;

// Layout is done in canvas units at the reference resolution, then scaled by one factor,
// min(screen width / reference width, screen height / reference height), so the whole reference area
// always fits on screen. The canvas itself then grows along the other axis to fill the screen exactly:
// its size in units is the screen size divided by the factor, so full-screen backdrops and edge anchors
// reach the real screen edges, and centre-anchored content stays centred. Canvas units and screen pixels
// share the bottom-left origin with y up. The canvas object's own placement and scale are ignored.
class Canvas : public Component {
public:
    static constexpr Vector2 DefaultReferenceResolution{1080.0f, 1920.0f};

    ~Canvas() override;

    Vector2 referenceResolution = DefaultReferenceResolution;
    // Higher is drawn later, on top, and hit first; equal orders go by which canvas was shown first.
    int sortOrder = 0;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's size in units: at least the reference resolution, and the screen's aspect ratio.
    Vector2 Size() const;
    // The canvas's own rectangle in units, from the origin.
    Rect Bounds() const;

    Vector2 CanvasToScreen(Vector2 point) const;
    Vector2 ScreenToCanvas(Vector2 point) const;
    Rect CanvasToScreenRect(const Rect& rect) const;

    // Whether the canvas takes part in drawing and hit testing now.
    bool IsShown() const { return system_ != nullptr && IsActiveAndEnabled(); }
    // Ties of sort order are broken by this number, given when the canvas is first shown.
    std::uint64_t ShowOrder() const { return showOrder_; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class UiSystem;

    UiSystem* system_ = nullptr;
    std::uint64_t showOrder_ = 0;
};

}  // namespace corvalen::platform

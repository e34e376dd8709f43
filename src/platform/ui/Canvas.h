// The root of a screen-space interface: a reference resolution scaled to the screen, and a sort order.
// Every interface element belongs to the nearest canvas on its object or above it.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace corvalen::platform {

class Screen;
class UiSystem;

// The one scaling rule of the interface. Layout is done in canvas units at the reference resolution (a portrait
// 1080 x 1920), and the screen shows it at one factor, chosen so that the reference, turned to the screen's own
// orientation, fits inside the screen's safe area: on a portrait screen the factor is min(safe width / 1080,
// safe height / 1920), on a landscape one min(safe width / 1920, safe height / 1080). So the shorter side always
// holds at least 1080 units and the longer at least 1920, whatever the shape, and a control keeps its size
// relative to the shorter side (a landscape phone shows the controls as large as the same phone upright).
// The canvas then grows along the other axis to fill the screen exactly: its size in units is the screen size
// divided by the factor, so full-screen backdrops reach the real edges. Controls are anchored inside the safe
// area (see UiRect), in groups whose parts are placed in units from the group, so a group stays whole on any
// shape and only the groups move apart. Canvas units and screen pixels share the bottom-left origin with y up.
// The canvas object's own placement and scale are ignored.
class Canvas : public Component {
public:
    static constexpr Vector2 DefaultReferenceResolution{1080.0f, 1920.0f};

    ~Canvas() override;

    Vector2 referenceResolution = DefaultReferenceResolution;
    // Higher is drawn later, on top, and hit first; equal orders go by which canvas was shown first.
    int sortOrder = 0;
    // The canvas object's own children are drawn from the last to the first, so the first is on top and hit
    // first: a layer whose newest element moves to the first place among its siblings (the floating labels do)
    // shows it over the older ones. What lies under each child keeps the usual order.
    bool firstChildOnTop = false;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's size in units: the screen's aspect ratio, each side at least the reference's in the
    // screen's orientation.
    Vector2 Size() const;
    // The canvas's own rectangle in units, from the origin.
    Rect Bounds() const;
    // The part of Bounds clear of the screen's safe-area insets, where controls are placed.
    Rect SafeBounds() const;
    // The screen's safe area in pixels: the screen less its insets (the whole screen when the insets would
    // leave nothing).
    static Rect SafeArea(const Screen& screen);
    // The factor of the rule above for a safe area of that size; 1 for a reference that cannot be fitted.
    static float ScaleFor(Vector2 reference, float safeWidth, float safeHeight);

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

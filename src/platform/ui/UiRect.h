// The placement of an interface element inside its parent's rectangle: anchors, pivot, position and size.
// Rectangles come out in canvas units and in screen pixels, with every object scale on the way applied.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace corvalen::platform {

class Canvas;
class SceneObject;

// Where an element sits. Each element lays itself out in its own frame (the frame its parent's rectangle
// is expressed in); toCanvas(p) = offset + scale * p, per axis, carries that frame to canvas units.
struct UiLayout {
    const Canvas* canvas = nullptr;  // none: the object is not under a canvas
    Rect rect;  // the element's rectangle in its own frame, before its scale
    // A canvas's own layout only: the part of rect clear of the screen's safe-area insets.
    bool isCanvas = false;
    Rect safeRect;
    Vector2 pivot;  // the point its scale is about, in the same frame
    Vector2 scale{1.0f, 1.0f};  // the product of the object scales from the canvas down, this one included
    Vector2 offset;

    Vector2 ToCanvas(Vector2 point) const { return {offset.x + scale.x * point.x, offset.y + scale.y * point.y}; }
    Rect CanvasRect() const { return Rect::FromCorners(ToCanvas(rect.Min()), ToCanvas(rect.Max())); }
    // A zero scale on either axis anywhere up the chain flattens the element and everything under it.
    bool HasArea() const { return scale.x != 0.0f && scale.y != 0.0f; }
};

// The rectangle is found from the parent's: the anchors pick a point or a span of it (0..1 on each axis),
// the size is that span plus sizeDelta, and the pivot (0..1 of the element's own size) is placed at the
// anchor point given by the pivot, moved by anchoredPosition. So with both anchors at one point sizeDelta
// is simply the size, and with anchors (0, 0)..(1, 1) and a zero sizeDelta the element fills its parent.
// The object's local scale (x and y; z and the rotation are not used) scales the rectangle and everything
// under it about the pivot. An object under a canvas without a UiRect covers its parent's rectangle and
// scales about its centre. An element right under a canvas is placed in the canvas's safe area (clear of
// notches and rounded corners) unless it covers the whole screen (see Stretch), as a backdrop does.
class UiRect : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;  // canvas units
    Vector2 sizeDelta{100.0f, 100.0f};
    // Right under a canvas: placed in the whole screen rather than in its safe area.
    bool ignoreSafeArea = false;

    // Fill the parent's rectangle; right under a canvas, the whole screen, safe-area insets included.
    void Stretch();
    // Both anchors at one point of the parent, and a fixed size.
    void Anchor(Vector2 point, Vector2 size);

    // The canvas the element is under, or nullptr.
    const Canvas* GetCanvas() const;
    // The size the layout gives, before any scale.
    Vector2 Size() const;
    Rect CanvasRect() const;
    Rect ScreenRect() const;
    // The pivot's place on screen.
    Vector2 ScreenPosition() const;
    // Moves the element so that its pivot lies on the screen point (the anchors stay where they are);
    // false when that cannot be done: no canvas, or a parent flattened by a zero scale.
    bool SetScreenPosition(Vector2 screenPoint);
    // Shown, and so able to be hit: see IsShown.
    bool IsVisible() const { return IsShown(Object()); }

    // The layout rules, also for objects without a UiRect.
    // The layout of the object placed inside its parent's layout.
    static UiLayout Place(const SceneObject& object, const UiLayout& parent);
    // The layout of a canvas's own object: the canvas's bounds, unscaled.
    static UiLayout CanvasLayout(const Canvas& canvas);
    // The layout of any object, found from the nearest canvas above it (or on it).
    static UiLayout LayoutOf(const SceneObject& object);
    static Rect ScreenRectOf(const SceneObject& object);
    // Active in the hierarchy, under a canvas that is shown, and not flattened by a zero scale.
    static bool IsShown(const SceneObject& object);
};

}  // namespace corvalen::platform

// Interface layout: anchors and pivots resolved against the parent's rectangle, then the object scales.
// Layouts are computed on demand from the canvas down; nothing is cached, so a tweened scale shows at once.
#include "platform/ui/UiRect.h"

#include "platform/ui/Canvas.h"
#include "platform/core/SceneObject.h"

namespace corvalen::platform {

namespace {

// The stretch of the parent between the two anchors, in the parent's own frame. On an axis where
// both anchors have the same value its size is zero, and the element's size then comes from
// sizeDelta alone.
struct AnchorSpan {
    Vector2 min;
    Vector2 size;
};

// Turns the 0..1 anchors into points of the parent. A parent at x 100 and 400 wide, with anchors
// at 0.25 and 0.75, gives min 200, max 400 and so size 200.
AnchorSpan AnchorsIn(const Rect& parent, const UiRect& element) {
    const Vector2 min{parent.x + parent.width * element.anchorMin.x, parent.y + parent.height * element.anchorMin.y};
    const Vector2 max{parent.x + parent.width * element.anchorMax.x, parent.y + parent.height * element.anchorMax.y};
    return {min, max - min};
}

// The rectangle an element's anchors refer to: its parent's, or, right under a canvas, its safe area.
const Rect& FrameFor(const UiLayout& parent, const UiRect& element) {
    return parent.isCanvas && !element.ignoreSafeArea ? parent.safeRect : parent.rect;
}

// The point inside the anchor span that anchoredPosition is measured from.
Vector2 AnchorReference(const AnchorSpan& span, const UiRect& element) {
    // The pivot picks the place within the span: for 200..400 and a pivot of 0.5 it is 300. With a
    // point anchor the span has no size, so the pivot drops out.
    return {span.min.x + span.size.x * element.pivot.x, span.min.y + span.size.y * element.pivot.y};
}

}  // namespace

void UiRect::Stretch() {
    // Without this, anchors right under a canvas would refer to the safe area and a backdrop would
    // stop short of the screen's edges.
    ignoreSafeArea = true;
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {};
    sizeDelta = {};
}

// Leaves pivot, anchoredPosition and ignoreSafeArea as they were, so an element stretched earlier
// still ignores the safe area.
void UiRect::Anchor(Vector2 point, Vector2 size) {
    anchorMin = point;
    anchorMax = point;
    sizeDelta = size;
}

UiLayout UiRect::Place(const SceneObject& object, const UiLayout& parent) {
    // isCanvas stays false here, so children of this layout are placed in rect and safeRect is not
    // read for them.
    UiLayout layout;
    layout.canvas = parent.canvas;
    if (const UiRect* element = object.GetComponent<UiRect>()) {
        const AnchorSpan span = AnchorsIn(FrameFor(parent, *element), *element);
        // A negative sizeDelta insets the element: a span of 200 with a delta of -20 gives 180.
        const Vector2 size = span.size + element->sizeDelta;
        layout.pivot = AnchorReference(span, *element) + element->anchoredPosition;
        // Steps back from the pivot to the lower-left corner: a pivot at 300, width 180 and
        // pivot.x 0.5 put x at 210.
        layout.rect = {layout.pivot.x - size.x * element->pivot.x, layout.pivot.y - size.y * element->pivot.y, size.x,
                       size.y};
    } else {
        // This takes the parent's whole rectangle, not its safe area, even right under a canvas.
        layout.rect = parent.rect;
        layout.pivot = parent.rect.Centre();
    }
    // parent(pivot + s * (p - pivot)) = offset + scale * p, solved for this element's offset and scale.
    const Vector3 own = object.LocalScale();
    layout.scale = {parent.scale.x * own.x, parent.scale.y * own.y};
    // The pivot must not move under the object's own scale. With an unscaled parent, pivot 300 and
    // own scale 0.5, the offset is 150, so 300 maps to 150 + 0.5 * 300 = 300, while 210 maps to
    // 255.
    layout.offset = {parent.offset.x + parent.scale.x * (layout.pivot.x * (1.0f - own.x)),
                     parent.offset.y + parent.scale.y * (layout.pivot.y * (1.0f - own.y))};
    return layout;
}

// Scale and offset keep their defaults of 1 and 0, so this frame is canvas units itself. The local
// scale of the canvas's object is not read.
UiLayout UiRect::CanvasLayout(const Canvas& canvas) {
    UiLayout layout;
    layout.canvas = &canvas;
    layout.rect = canvas.Bounds();
    layout.isCanvas = true;
    layout.safeRect = canvas.SafeBounds();
    layout.pivot = layout.rect.Centre();
    return layout;
}

// Recurses up to the nearest canvas, then applies Place on the way back down. The canvas test
// comes first, so a canvas nested under another starts from its own bounds.
UiLayout UiRect::LayoutOf(const SceneObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        return CanvasLayout(*canvas);
    }
    if (object.Parent() == nullptr) {
        UiLayout none;
        // Place multiplies scales and passes the null canvas on, so everything below a root
        // without a canvas also reports no area.
        none.scale = {};
        return none;
    }
    return Place(object, LayoutOf(*object.Parent()));
}

Rect UiRect::ScreenRectOf(const SceneObject& object) {
    const UiLayout layout = LayoutOf(object);
    return layout.canvas != nullptr ? layout.canvas->CanvasToScreenRect(layout.CanvasRect()) : Rect{};
}

bool UiRect::IsShown(const SceneObject& object) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) {
        return false;
    }
    const UiLayout layout = LayoutOf(object);
    // The null test has to come first, since an object outside any canvas still gets a layout.
    return layout.canvas != nullptr && layout.canvas->IsShown() && layout.HasArea();
}

const Canvas* UiRect::GetCanvas() const { return LayoutOf(Object()).canvas; }

Vector2 UiRect::Size() const { return LayoutOf(Object()).rect.Size(); }

Rect UiRect::CanvasRect() const { return LayoutOf(Object()).CanvasRect(); }

Rect UiRect::ScreenRect() const { return ScreenRectOf(Object()); }

Vector2 UiRect::ScreenPosition() const {
    const UiLayout layout = LayoutOf(Object());
    // The pivot is the fixed point of the object's own scale, so this position does not change
    // while that scale is tweened.
    return layout.canvas != nullptr ? layout.canvas->CanvasToScreen(layout.ToCanvas(layout.pivot)) : Vector2{};
}

bool UiRect::SetScreenPosition(Vector2 screenPoint) {
    const SceneObject* parentObject = Object().Parent();
    // A canvas's object takes its layout from the canvas bounds, so changing anchoredPosition
    // would not move it.
    if (parentObject == nullptr || Object().GetComponent<Canvas>() != nullptr) {
        return false;
    }
    const UiLayout parent = LayoutOf(*parentObject);
    // HasArea also guards the divisions by the parent's scale below.
    if (parent.canvas == nullptr || !parent.HasArea()) {
        return false;
    }
    const Vector2 onCanvas = parent.canvas->ScreenToCanvas(screenPoint);
    // The inverse of the parent's ToCanvas. The element's own scale is not needed, because it
    // leaves the pivot in place.
    const Vector2 inParent{(onCanvas.x - parent.offset.x) / parent.scale.x,
                           (onCanvas.y - parent.offset.y) / parent.scale.y};
    // Place's pivot formula solved for anchoredPosition: a target of 340 with a reference of 300
    // gives 40.
    anchoredPosition = inParent - AnchorReference(AnchorsIn(FrameFor(parent, *this), *this), *this);
    return true;
}

}  // namespace corvalen::platform

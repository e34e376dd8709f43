// The engine's interface system: the canvases being shown, hit testing, button clicks and the draw list.
// There is one per engine, made when first needed; it lives exactly as long as its engine.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/ui/UiDrawItem.h"
#include "platform/ui/UiRect.h"
#include "platform/math/Vector2.h"

namespace corvalen::platform {

class Button;
class Canvas;
class Engine;
class SceneObject;

// Draw order: canvases by sort order (then by the order they were first shown); inside a canvas, depth
// first from its object, an object before its children, children in sibling order, so later siblings
// are drawn over earlier ones (a canvas may turn its own children round: Canvas::firstChildOnTop); on one
// object its images and labels in the order they were added. Only shown elements take part: active in the
// hierarchy, enabled, under a shown canvas and with no zero scale on the way down. A canvas on an object
// below another canvas starts a canvas of its own.
// Hit testing walks the same order backwards and stops at the first raycast target holding the point: an
// enabled Image or TextLabel whose raycastTarget is set, or an enabled Button on an object with no Image.
class UiSystem {
public:
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The engine's system. The first call makes it and plugs it into the engine: a frame-input hook that
    // routes touches to buttons, and the engine input's pointer-over-interface test.
    static UiSystem& Of(Engine& engine);

    // Shown canvases, bottom first.
    std::vector<const Canvas*> Canvases() const;
    // The topmost shown canvas, or nullptr; without making the list.
    const Canvas* TopCanvas() const;

    // The object of the topmost raycast target under a screen point, or nullptr.
    SceneObject* ElementAt(Vector2 screenPoint) const;
    // The button a touch at the point would press: the nearest enabled button on that element or above it,
    // up to its canvas. Not-interactable buttons are found too; they just do not click.
    Button* ButtonAt(Vector2 screenPoint) const;
    bool IsOverUi(Vector2 screenPoint) const { return ElementAt(screenPoint) != nullptr; }

    // The first shown element of that name in draw order, and the centre of its screen rectangle, so a
    // script can tap a control the way a player would.
    SceneObject* FindElement(std::string_view name) const;
    std::optional<Vector2> ScreenCentreOf(std::string_view name) const;
    // What a touch at the centre of that shown element would land on instead of it: a backdrop or another
    // element drawn over it, or nullptr when the element itself (or something inside it, or something it lies
    // in) takes the touch. A covered control cannot be pressed, so a script's press of it must fail.
    SceneObject* CoverOf(const SceneObject& element) const;

    // Every shown image and label in draw order.
    std::vector<UiDrawItem> DrawList() const;
    // The same into a list the caller keeps from frame to frame, filled from the front: each slot's storage (a
    // label's runs and their texts) is reused, so a steady interface allocates nothing. Returns how many slots
    // hold this frame's items; the list never shrinks, and the slots past that are left from earlier frames.
    std::size_t CollectDrawList(std::vector<UiDrawItem>& items) const;

    // The button under the first finger since its touch began, while it is held; for pressed looks.
    Button* PressedButton() const;

    // Every label's text drawn this many times its size (1 by default; more for a player who asks for larger
    // text), still shrunk where it would not fit its rectangle. A wrapping label breaks its lines for that size.
    void SetTextScale(float scale) { textScale_ = scale > 0.0f ? scale : 1.0f; }
    float TextScale() const { return textScale_; }

private:
    friend class Canvas;

    explicit UiSystem(Engine& engine) : engine_(engine) {}
    // Canvases() into a list kept for it.
    const std::vector<const Canvas*>& ShownCanvases() const;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void ProcessInput();

    Engine& engine_;
    float textScale_ = 1.0f;
    std::vector<Canvas*> canvases_;
    mutable std::vector<const Canvas*> shown_;
    std::uint64_t nextShowOrder_ = 1;
    // The first finger's touch being followed, and the button it began on.
    bool following_ = false;
    int fingerId_ = 0;
    Button* pressed_ = nullptr;
    LifetimeWatch pressedLife_;
};

}  // namespace corvalen::platform

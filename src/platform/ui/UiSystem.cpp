// Hit testing, click routing and the draw list, all walking the canvases in one draw order.
// Each engine's system is one of the engine's services, so it lives exactly as long as the engine.
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextMeasure.h"

namespace corvalen::platform {

namespace {

float Luminance(Color c) {
    const auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// Dark text on the face where it stands at 4.5:1 and more there and reads better than white would.
bool ReadsDarkOn(Color face, Color dark) {
    const float f = Luminance(face) + 0.05f, d = Luminance(dark) + 0.05f;
    return f / d >= 4.5f && f / d > 1.05f / f;
}

// The layout of a child that takes part in drawing and hit testing, or nothing. A child carrying a canvas
// of its own belongs to that canvas, not to this one.
std::optional<UiLayout> ShownChild(const SceneObject& child, const UiLayout& parent) {
    // The tree walks descend only through this function, so a rejected child takes its whole
    // subtree with it.
    if (!child.ActiveInHierarchy() || child.IsDestroyed() || child.GetComponent<Canvas>() != nullptr) {
        return std::nullopt;
    }
    UiLayout layout = UiRect::Place(child, parent);
    if (!layout.HasArea()) {
        return std::nullopt;
    }
    return layout;
}

// Flags are gathered over all live components before deciding, because an Image may come after the
// Button it affects. Even a disabled Image sets hasImage.
bool IsRaycastTarget(const SceneObject& object) {
    bool hasImage = false;
    bool target = false;
    bool button = false;
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) {
            continue;
        }
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            hasImage = true;
            target = target || (image->Enabled() && image->raycastTarget);
        } else if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
            target = target || (label->Enabled() && label->raycastTarget);
        } else if (const auto* clickable = dynamic_cast<const Button*>(component.get())) {
            button = button || clickable->Enabled();
        }
    }
    // An object with an Image is hit only through a raycastTarget flag: with the flag off on its
    // Image and no label taking touches, an enabled Button beside it does not make it a target.
    return target || (button && !hasImage);
}

// Calls visit on the object's children in draw order (bottom first), or the other way round for topFirst, until it
// returns true. The canvas object's own children may be drawn first-on-top.
template <typename Visit>
bool VisitChildren(const SceneObject& object, const Canvas* canvas, bool topFirst, Visit&& visit) {
    const std::vector<SceneObject*>& children = object.Children();
    const bool reversed = canvas != nullptr && canvas->firstChildOnTop && &object == &canvas->Object();
    if (topFirst != reversed) {
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (visit(**it)) {
                return true;
            }
        }
        return false;
    }
    for (SceneObject* child : children) {
        if (visit(*child)) {
            return true;
        }
    }
    return false;
}

// Topmost first: the top child's subtree, down to the bottom child's, then the object itself.
SceneObject* HitIn(SceneObject& object, const UiLayout& layout, const Canvas& canvas, Vector2 screenPoint) {
    SceneObject* hit = nullptr;
    VisitChildren(object, &canvas, true, [&](SceneObject& child) {
        if (const std::optional<UiLayout> childLayout = ShownChild(child, layout)) {
            hit = HitIn(child, *childLayout, canvas, screenPoint);
        }
        return hit != nullptr;
    });
    if (hit != nullptr) {
        return hit;
    }
    if (IsRaycastTarget(object) && canvas.CanvasToScreenRect(layout.CanvasRect()).Contains(screenPoint)) {
        return &object;
    }
    return nullptr;
}

SceneObject* FindIn(SceneObject& object, const UiLayout& layout, std::string_view name, Rect& screenRect) {
    if (object.Name() == name) {
        screenRect = layout.canvas->CanvasToScreenRect(layout.CanvasRect());
        return &object;
    }
    SceneObject* found = nullptr;
    VisitChildren(object, layout.canvas, false, [&](SceneObject& child) {
        if (const std::optional<UiLayout> childLayout = ShownChild(child, layout)) {
            found = FindIn(child, *childLayout, name, screenRect);
        }
        return found != nullptr;
    });
    return found;
}

// The next slot of the list, placed for the object, every other field back to its default but the runs' storage.
UiDrawItem& NextSlot(std::vector<UiDrawItem>& items, std::size_t& used, UiDrawKind kind, const SceneObject& object,
                     const UiLayout& layout, const Canvas& canvas) {
    // Growing the list may move its items, so a reference returned by an earlier call must not be
    // used after the next one.
    if (used == items.size()) {
        items.emplace_back();
    }
    UiDrawItem& item = items[used++];
    // The runs are moved out before the reset and back in after it; assigning a fresh item over
    // them would give up their storage. They still hold an earlier frame's text, which the caller
    // has to clear or overwrite.
    std::vector<TextRun> runs = std::move(item.runs);
    item = UiDrawItem{};
    item.runs = std::move(runs);
    item.kind = kind;
    item.object = &object;
    item.canvasSortOrder = canvas.sortOrder;
    item.canvasRect = layout.CanvasRect();
    item.screenRect = canvas.CanvasToScreenRect(item.canvasRect);
    const float factor = canvas.ScaleFactor();
    // A negative scale mirrors an element, but sizes must stay positive: a scale of -0.5 with a
    // canvas factor of 2 gives 1.
    item.pixelScale = {std::fabs(layout.scale.x) * factor, std::fabs(layout.scale.y) * factor};
    return item;
}

void CollectIn(SceneObject& object, const UiLayout& layout, const Canvas& canvas, float textScale,
               std::vector<UiDrawItem>& items, std::size_t& used) {
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed() || !component->Enabled()) {
            continue;
        }
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            UiDrawItem& item = NextSlot(items, used, UiDrawKind::Image, object, layout, canvas);
            item.runs.clear();
            item.color = image->color;
            item.fill = image->DrawnFillAmount();
            item.fillDirection = image->fillDirection;
            const float pixels = image->cornerRadius * std::min(item.pixelScale.x, item.pixelScale.y);
            const float limit = std::min(item.screenRect.width, item.screenRect.height) * 0.5f;
            item.cornerRadius = pixels > 0.0f ? std::min(pixels, limit) : 0.0f;
        } else if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
            UiDrawItem& item = NextSlot(items, used, UiDrawKind::Text, object, layout, canvas);
            item.color = label->color;
            // Copy-assigned, so the slot's runs and texts keep their storage where it is big enough.
            if (label->wrap && layout.scale.x != 0.0f) {
                // Broken at the label's own width, which an opening window's scale does not change.
                item.runs =
                    label->WrappedRuns(item.canvasRect.width / (std::fabs(layout.scale.x) * textScale), item.lineCount);
            } else {
                const RichText& parsed = label->Parsed();
                item.runs = parsed.Runs();
                item.lineCount = parsed.LineCount();
            }
            item.horizontalAlignment = label->horizontalAlignment;
            item.verticalAlignment = label->verticalAlignment;
            item.fitScale = textScale;
            // A kept picture is drawn at a display size, spaced as the faces set it: so is its label measured.
            item.looseSmallText = !label->cachedPicture;
            if (label->shrinkToFit) {
                TextBlock block = item.Block();
                TextMeasure::Fit(block);
                item.fitScale = block.fitScale;
                item.looseSmallText = block.looseSmallText;
            }
            item.textRect = TextMeasure::Extent(item.Block());
            item.outlineWidth = label->outlineWidth;
            item.outlineColor = label->outlineColor;
            item.backingPadding = label->backingPadding;
            item.cachedPicture = label->cachedPicture;
            const SceneObject* faceObject = object.Parent();
            const Image* face = faceObject != nullptr ? faceObject->GetComponent<Image>() : nullptr;
            if (label->darkOnLightFace && face != nullptr && ReadsDarkOn(face->color, label->outlineColor)) {
                const Color dark{label->outlineColor.r, label->outlineColor.g, label->outlineColor.b, 1.0f};
                for (TextRun& run : item.runs) {
                    if (run.color.r == label->color.r && run.color.g == label->color.g &&
                        run.color.b == label->color.b) {
                        run.color = Color{dark.r, dark.g, dark.b, run.color.a};
                    }
                }
                item.color = Color{dark.r, dark.g, dark.b, label->color.a};
                item.outlineWidth = 0.0f;
            }
        }
    }
    VisitChildren(object, &canvas, false, [&](SceneObject& child) {
        if (const std::optional<UiLayout> childLayout = ShownChild(child, layout)) {
            CollectIn(child, *childLayout, canvas, textScale, items, used);
        }
        return false;
    });
}

// Passes over disabled buttons, so an enabled one further along on the same object is still found.
Button* EnabledButton(const SceneObject& object) {
    for (Button* button : object.GetComponents<Button>()) {
        if (button->Enabled()) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

UiSystem& UiSystem::Of(Engine& engine) {
    // Looking for the service first means the hook and the pointer test are installed only once
    // per engine.
    if (UiSystem* system = engine.FindService<UiSystem>()) {
        return *system;
    }
    // The constructor is private, so std::make_shared could not call it; this member function can.
    UiSystem& system = engine.AddService(std::shared_ptr<UiSystem>(new UiSystem(engine)));
    // The engine keeps its services until every object is gone and drops its hooks first, so neither the
    // hook nor a canvas ever sees the system dead.
    engine.AddFrameInputHook([&system] { system.ProcessInput(); });
    engine.GetInput().SetPointerOverUiTest([&system](Vector2 point) { return system.IsOverUi(point); });
    return system;
}

// The test set in Of captures this system by reference, so it is taken out before the system goes.
UiSystem::~UiSystem() { engine_.GetInput().SetPointerOverUiTest(nullptr); }

void UiSystem::Register(Canvas& canvas) {
    canvas.system_ = this;
    // Zero means no number has been given yet, which is why nextShowOrder_ starts at 1. A canvas
    // that is unregistered and registered again keeps its number, and with it its place among
    // canvases of equal sortOrder.
    if (canvas.showOrder_ == 0) {
        canvas.showOrder_ = nextShowOrder_++;
    }
    // Registering twice must not list the canvas twice, or its elements would be drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.push_back(&canvas);
    }
}

void UiSystem::Unregister(Canvas& canvas) {
    // Does nothing to the list when the canvas is not in it.
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
    canvas.system_ = nullptr;
}

// Returns a copy, so the caller's list stays intact when shown_ is rebuilt by a later call.
std::vector<const Canvas*> UiSystem::Canvases() const { return ShownCanvases(); }

const Canvas* UiSystem::TopCanvas() const {
    const std::vector<const Canvas*>& shown = ShownCanvases();
    return shown.empty() ? nullptr : shown.back();
}

// Rebuilds shown_ on each call, reusing its storage. The reference holds good only until the next
// call, direct or through Canvases().
const std::vector<const Canvas*>& UiSystem::ShownCanvases() const {
    shown_.clear();
    for (const Canvas* canvas : canvases_) {
        if (canvas->IsShown()) {
            shown_.push_back(canvas);
        }
    }
    // std::sort does not keep equal elements in order, so the show order settles ties. Canvases
    // with (sortOrder, show order) of (0, 3), (0, 1) and (-1, 5) come out as (-1, 5), (0, 1), (0,
    // 3).
    std::sort(shown_.begin(), shown_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->ShowOrder() < b->ShowOrder();
    });
    return shown_;
}

SceneObject* UiSystem::ElementAt(Vector2 screenPoint) const {
    // The kept list, not a copy: a tap hit-tests twice a frame (its button, and whether it is over the interface).
    const std::vector<const Canvas*>& canvases = ShownCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        if (SceneObject* hit = HitIn(canvas.Object(), UiRect::CanvasLayout(canvas), canvas, screenPoint)) {
            return hit;
        }
    }
    return nullptr;
}

Button* UiSystem::ButtonAt(Vector2 screenPoint) const {
    // Climbing from the hit lets a label or icon inside a button press that button. Only the
    // topmost target is followed: if no button lies on its way up, buttons drawn behind it are not
    // considered.
    for (SceneObject* object = ElementAt(screenPoint); object != nullptr; object = object->Parent()) {
        if (Button* button = EnabledButton(*object)) {
            return button;
        }
        // Checked after the button, so a button on the canvas's own object still counts. Stopping
        // here keeps a nested canvas from pressing a button of the canvas around it.
        if (object->GetComponent<Canvas>() != nullptr) {
            break;
        }
    }
    return nullptr;
}

SceneObject* UiSystem::FindElement(std::string_view name) const {
    Rect ignored;
    for (const Canvas* canvas : ShownCanvases()) {
        if (SceneObject* found = FindIn(canvas->Object(), UiRect::CanvasLayout(*canvas), name, ignored)) {
            return found;
        }
    }
    return nullptr;
}

std::optional<Vector2> UiSystem::ScreenCentreOf(std::string_view name) const {
    Rect screenRect;
    for (const Canvas* canvas : ShownCanvases()) {
        if (FindIn(canvas->Object(), UiRect::CanvasLayout(*canvas), name, screenRect) != nullptr) {
            return screenRect.Centre();
        }
    }
    return std::nullopt;
}

SceneObject* UiSystem::CoverOf(const SceneObject& element) const {
    const Rect screenRect = UiRect::ScreenRectOf(element);
    SceneObject* hit = ElementAt(screenRect.Centre());
    // Nothing at the centre takes touches, so nothing covers the element. This is also the result
    // when the element itself is not a raycast target.
    if (hit == nullptr) {
        return nullptr;
    }
    // The element's own parts, or the panel it lies on, take the touch as the element would.
    for (const SceneObject* up = hit; up != nullptr; up = up->Parent()) {
        if (up == &element) {
            return nullptr;
        }
    }
    // A hit that is neither inside the element nor above it in the hierarchy, such as a sibling
    // backdrop drawn later, passes both loops and is returned as the cover.
    for (const SceneObject* up = element.Parent(); up != nullptr; up = up->Parent()) {
        if (up == hit) {
            return nullptr;
        }
    }
    return hit;
}

std::vector<UiDrawItem> UiSystem::DrawList() const {
    std::vector<UiDrawItem> items;
    items.resize(CollectDrawList(items));
    return items;
}

std::size_t UiSystem::CollectDrawList(std::vector<UiDrawItem>& items) const {
    std::size_t used = 0;
    for (const Canvas* canvas : ShownCanvases()) {
        CollectIn(canvas->Object(), UiRect::CanvasLayout(*canvas), *canvas, textScale_, items, used);
    }
    return used;
}

// The button may be destroyed while the finger is down, so its life is checked before the raw
// pointer is handed out. A touch that began away from any button gives nullptr.
Button* UiSystem::PressedButton() const { return following_ && IsAlive(pressedLife_) ? pressed_ : nullptr; }

void UiSystem::ProcessInput() {
    const std::vector<Touch>& touches = engine_.GetInput().Touches();
    if (following_) {
        const auto touch =
            std::find_if(touches.begin(), touches.end(), [this](const Touch& t) { return t.fingerId == fingerId_; });
        // A canceled touch, or a finger no longer in the list, ends the press without a click.
        if (touch == touches.end() || touch->phase == TouchPhase::Canceled) {
            following_ = false;
        } else if (touch->phase == TouchPhase::Ended) {
            // Cleared before Click, so PressedButton() already returns nullptr while the click is
            // handled.
            following_ = false;
            Button* pressed = IsAlive(pressedLife_) ? pressed_ : nullptr;
            // The finger must lift over the button it began on. Sliding off does not drop the
            // press, so sliding back before lifting still clicks. ButtonAt looks afresh, so a
            // button since hidden, disabled or covered is not clicked.
            if (pressed != nullptr && ButtonAt(touch->position) == pressed) {
                pressed->Click();
            }
        }
    }
    // Not an else branch: a new touch can begin in the same frame in which the followed one ended.
    // A finger that was already down is not taken up, because its phase is past Began.
    if (!following_ && !touches.empty() && touches.front().phase == TouchPhase::Began) {
        // A touch that began on no button is followed too, so sliding it onto a button and lifting
        // there clicks nothing.
        following_ = true;
        fingerId_ = touches.front().fingerId;
        pressed_ = ButtonAt(touches.front().position);
        pressedLife_ = pressed_ != nullptr ? pressed_->Life() : LifetimeWatch{};
    }
}

}  // namespace corvalen::platform

// Interface building blocks.
#include "scenes/UiBuilder.h"

namespace corvalen {

namespace {

// Light text wears a dark rim: it stands on yellow, green and orange buttons and over the sunlit world as well as
// on the dark panels, and the rim keeps it readable on all of them without changing the buttons' colours.
void RimIfLight(platform::TextLabel& label) {
    const platform::Color c = label.color;
    // Weighted brightness of the colour, alpha ignored: white gives 1.0 and gets the rim, while a
    // value of exactly 0.5 or less leaves the label's outline untouched.
    if (0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.5f) {
        label.outlineWidth = UiBuilder::TextRimWidth;
        label.outlineColor = UiBuilder::TextRim;
    }
}

}  // namespace

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

platform::UiRect& UiBuilder::Pin(SceneObject& element, Vector2 corner, Vector2 offset) {
    // An element made by Group or Panel already has a rectangle; reusing it keeps the size set
    // there, as only anchors, pivot and position are written below.
    auto* rect = element.GetComponent<platform::UiRect>();
    if (rect == nullptr) {
        rect = &element.AddComponent<platform::UiRect>();
    }
    // Equal anchors tie the element to one point instead of stretching it. With corner (0.5, 1)
    // and offset (0, -12), its top middle hangs 12 units below the parent's top middle.
    rect->anchorMin = corner;
    rect->anchorMax = corner;
    rect->pivot = corner;
    rect->anchoredPosition = offset;
    return *rect;
}

SceneObject& UiBuilder::Group(const std::string& name, SceneObject& parent, Vector2 point, Vector2 size) {
    SceneObject& object = engine_.CreateObject(name, &parent);
    object.AddComponent<platform::UiRect>().Anchor(point, size);
    return object;
}

platform::Image& UiBuilder::Panel(const std::string& name, SceneObject& parent, Vector2 point, Vector2 size,
                                  Color color, float radius) {
    SceneObject& object = Group(name, parent, point, size);
    auto& image = object.AddComponent<platform::Image>();
    image.color = color;
    image.cornerRadius = radius;
    return image;
}

platform::Image& UiBuilder::Cover(const std::string& name, SceneObject& parent, Color color) {
    // Group is not used here because it anchors to a point with a fixed size, while a cover
    // stretches with its parent.
    SceneObject& object = engine_.CreateObject(name, &parent);
    object.AddComponent<platform::UiRect>().Stretch();  // the whole screen, safe-area insets included
    auto& image = object.AddComponent<platform::Image>();
    image.color = color;
    return image;
}

platform::TextLabel& UiBuilder::Text(const std::string& name, SceneObject& parent, Vector2 point, Vector2 size,
                                     float fontSize, Color color, const std::string& text) {
    SceneObject& object = Group(name, parent, point, size);
    auto& label = object.AddComponent<platform::TextLabel>();
    label.fontSize = fontSize;
    label.color = color;
    // Must follow the colour assignment, since the rim is chosen from label.color; a colour
    // changed later does not update it.
    RimIfLight(label);
    label.SetText(text);
    return label;
}

platform::Image& UiBuilder::ButtonWith(const std::string& name, SceneObject& parent, Vector2 point, Vector2 size,
                                       Color color, const std::string& caption, const platform::Component& owner,
                                       std::function<void()> action, float fontSize) {
    // The corner radius follows the height: a button 80 units tall gets 28.
    platform::Image& face = Panel(name, parent, point, size, color, size.y * 0.35f);
    face.Object().AddComponent<platform::Button>().AddListener(owner, std::move(action));
    // An empty caption creates no label object, leaving a bare face to which the caller can add
    // its own content.
    if (!caption.empty()) {
        auto& label = engine_.CreateObject(name + "Caption", &face.Object()).AddComponent<platform::TextLabel>();
        label.fontSize = fontSize;
        label.color = Color::White();
        // Captions are white, so this always sets the rim.
        RimIfLight(label);
        label.darkOnLightFace = true;
        label.SetText(caption);
    }
    // The face is returned, not the caption; the caption is its child, named after the button with
    // "Caption" added.
    return face;
}

}  // namespace corvalen

// Small helpers the scene builders use to lay out the interface: rounded panels, labels and buttons
// anchored inside their parent's rectangle (points are fractions of the parent, sizes canvas units).
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/math/Color.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "platform/math/Vector2.h"

namespace corvalen {

class UiBuilder {
public:
    explicit UiBuilder(platform::Engine& engine) : engine_(engine) {}

    // The rim of light texts (Text and captions give it to every light label): its width in ems and colour.
    static constexpr float TextRimWidth = 0.09f;
    static constexpr platform::Color TextRim{0.07f, 0.06f, 0.1f, 0.9f};

    // A filled, rounded rectangle.
    platform::Image& Panel(const std::string& name, platform::SceneObject& parent, platform::Vector2 point,
                           platform::Vector2 size, platform::Color color, float radius = 24.0f);
    // A rectangle covering its whole parent (backdrops).
    platform::Image& Cover(const std::string& name, platform::SceneObject& parent, platform::Color color);
    // A label that does not catch touches.
    platform::TextLabel& Text(const std::string& name, platform::SceneObject& parent, platform::Vector2 point,
                              platform::Vector2 size, float fontSize, platform::Color color,
                              const std::string& text = {});
    // A rounded button with a caption; the action runs on a click while owner lives.
    platform::Image& ButtonWith(const std::string& name, platform::SceneObject& parent, platform::Vector2 point,
                                platform::Vector2 size, platform::Color color, const std::string& caption,
                                const platform::Component& owner, std::function<void()> action, float fontSize = 40.0f);
    // An empty element (a group or a window) with a rectangle.
    platform::SceneObject& Group(const std::string& name, platform::SceneObject& parent, platform::Vector2 point,
                                 platform::Vector2 size);

    // Pins an element by one of its own points to the same point of its parent (corner (0, 1) is the top-left,
    // (0.5, 0) the middle of the bottom edge), offset by canvas units. Groups of controls are pinned to the
    // canvas's edges and their parts placed inside them, so a group keeps its shape on every screen.
    static platform::UiRect& Pin(platform::SceneObject& element, platform::Vector2 corner, platform::Vector2 offset);

private:
    platform::Engine& engine_;
};

}  // namespace corvalen

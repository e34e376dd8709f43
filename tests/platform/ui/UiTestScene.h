// A fixture for interface tests: an engine with helpers that build canvases, images and buttons, and tap.
// Elements are anchored at a point of their parent with a fixed size unless a test says otherwise.
#pragma once

#include <string>
#include <utility>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace corvalen::testing {

class UiFixture : public EngineFixture {
protected:
    platform::UiSystem& Ui() { return platform::UiSystem::Of(engine); }

    platform::Canvas& MakeCanvas(std::string name = "Canvas", int sortOrder = 0) {
        auto& canvas = engine.CreateObject(std::move(name)).AddComponent<platform::Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }

    platform::UiRect& MakeRect(std::string name, platform::SceneObject& parent, platform::Vector2 anchor,
                               platform::Vector2 size, platform::Vector2 position = {}) {
        auto& rect = engine.CreateObject(std::move(name), &parent).AddComponent<platform::UiRect>();
        rect.Anchor(anchor, size);
        rect.anchoredPosition = position;
        return rect;
    }

    platform::Image& MakeImage(std::string name, platform::SceneObject& parent, platform::Vector2 anchor,
                               platform::Vector2 size, platform::Vector2 position = {}) {
        return MakeRect(std::move(name), parent, anchor, size, position).Object().AddComponent<platform::Image>();
    }

    // A full-screen image under parent.
    platform::Image& MakeBackdrop(std::string name, platform::SceneObject& parent) {
        auto& rect = MakeRect(std::move(name), parent, {}, {});
        rect.Stretch();
        return rect.Object().AddComponent<platform::Image>();
    }

    // An image with a button that counts its clicks.
    platform::Button& MakeButton(std::string name, platform::SceneObject& parent, platform::Vector2 anchor,
                                 platform::Vector2 size, int& clicks, platform::Vector2 position = {}) {
        auto& image = MakeImage(std::move(name), parent, anchor, size, position);
        auto& button = image.Object().AddComponent<platform::Button>();
        button.AddListener([&clicks] { ++clicks; });
        return button;
    }

    // A finger down in one frame and up in the next, at one point.
    void Tap(platform::Vector2 point, int finger = 0) {
        input().QueueTouchDown(finger, point);
        Step();
        input().QueueTouchUp(finger, point);
        Step();
    }
};

}  // namespace corvalen::testing

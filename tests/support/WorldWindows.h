// Every window a world scene can open, each with how a test opens it showing its longest texts and closes it again,
// so the layout and the contrast tests walk the same windows and a new window is added in one place.
#pragma once

#include <functional>
#include <vector>

namespace corvalen::platform {
class Engine;
class SceneObject;
}  // namespace corvalen::platform

namespace corvalen::testing {

struct WorldWindow {
    // The window's object, as UiSystem::FindElement finds it once open.
    const char* name;
    std::function<void()> open;
    std::function<void()> close;
};

class WorldWindows {
public:
    // The windows of the world scene loaded in engine, whose controllers must have started.
    static std::vector<WorldWindow> All(platform::Engine& engine);
    // Whether the object is the one named so or lies under it: what a window, or a layer such as "FareLabels",
    // shows.
    static bool IsUnder(const platform::SceneObject& object, const char* ancestor);
};

}  // namespace corvalen::testing

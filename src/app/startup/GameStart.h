// The start every way of playing shares. The desktop (windowed or headless), the simulator and the web page each
// choose their own store, clock and home for the reminders, then start the game through here, so a stand-in
// service or a start-up rule added once reaches all three.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace corvalen::platform {
class Engine;
class LocalNotifications;
class LocalRewardedVideo;
}  // namespace corvalen::platform

namespace corvalen::app {

class GameStart {
public:
    // The frames the start-up scene is given to open its world before a script or a simulation begins.
    static constexpr int StartupFrameLimit = 10;

    // The outside services' local stand-ins, which send nothing anywhere; the reminders keep to the home the
    // caller gives them. The video stand-in is returned for a script's answers to the videos it shows.
    static std::shared_ptr<platform::LocalRewardedVideo> AddLocalServices(
        platform::Engine& engine, std::shared_ptr<platform::LocalNotifications> reminders);

    // Registers every scene and loads the one asked for, or the start-up scene when none is. False (and nothing
    // loaded) for a name no scene has.
    static bool LoadFirstScene(platform::Engine& engine, const std::optional<std::string>& scene);

    // The registered scenes' names, comma separated, for the line about a scene that does not exist.
    static std::string KnownScenes(platform::Engine& engine);

    // True once the start-up scene has opened a world and gone.
    static bool WorldOpened(platform::Engine& engine);

    // Runs frames until the start-up scene has opened its world and that world has run its first frame, or for
    // StartupFrameLimit frames; step runs one and returns false when the run was stopped.
    static void RunUntilWorldOpened(platform::Engine& engine, const std::function<bool()>& step);
};

}  // namespace corvalen::app

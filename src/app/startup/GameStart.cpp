/*
 * Prepares an engine to play: it adds the local services, registers the scenes and asks for the
 * first one. That load is asynchronous, so the caller's step has to run frames before WorldOpened
 * can turn true. Nothing is kept here; all state lives in the engine passed in.
 */
#include "app/startup/GameStart.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/LocalRewardedVideo.h"
#include "platform/services/LocalSocialNetwork.h"
#include "scenes/SceneCatalog.h"

namespace corvalen::app {

std::shared_ptr<platform::LocalRewardedVideo> GameStart::AddLocalServices(
    platform::Engine& engine, std::shared_ptr<platform::LocalNotifications> reminders) {
    engine.AddService<platform::LocalNotifications>(std::move(reminders));
    engine.AddService<platform::Analytics>(std::make_shared<platform::LocalAnalytics>());
    engine.AddService<platform::SocialNetwork>(std::make_shared<platform::LocalSocialNetwork>(engine));
    auto video = std::make_shared<platform::LocalRewardedVideo>(engine);
    // Registered under the interface but returned as the concrete type, so the engine and the
    // caller share one object.
    engine.AddService<platform::RewardedVideoService>(video);
    return video;
}

bool GameStart::LoadFirstScene(platform::Engine& engine, const std::optional<std::string>& scene) {
    // Must come before IsRegistered, which would otherwise not know the scenes.
    SceneCatalog::RegisterAll(engine);
    if (!scene) {
        engine.Scenes().LoadSceneAsync(SceneCatalog::Loader);
        return true;
    }
    if (!engine.Scenes().IsRegistered(*scene)) {
        return false;
    }
    engine.Scenes().LoadSceneAsync(*scene);
    return true;
}

std::string GameStart::KnownScenes(platform::Engine& engine) {
    std::string known;
    for (const auto& name : engine.Scenes().RegisteredNames()) {
        known += (known.empty() ? "" : ", ") + name;
    }
    return known;
}

bool GameStart::WorldOpened(platform::Engine& engine) {
    // The second test is needed because the loader is also absent before anything has loaded.
    return !engine.Scenes().IsLoaded(SceneCatalog::Loader) && !engine.Scenes().LoadedNames().empty();
}

void GameStart::RunUntilWorldOpened(platform::Engine& engine, const std::function<bool()>& step) {
    for (int frame = 0; frame < StartupFrameLimit; ++frame) {
        // step comes first, so an already open world still runs one frame.
        if (!step() || WorldOpened(engine)) {
            return;
        }
    }
}

}  // namespace corvalen::app

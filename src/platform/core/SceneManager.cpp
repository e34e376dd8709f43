// Scene changes. The old scenes' components get their destroyed calls before the new scene is built,
// so a controller's shared instance is always the new scene's once the build's created calls have run.
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/base/Log.h"

namespace corvalen::platform {

// Maps scene names to builder functions and turns load and unload requests into queued operations,
// which ApplyPending carries out in the order they were made. The caller and the queue share one
// SceneOperation, so the flags set here are what the caller sees when polling. A load clears out
// the previous scenes, gives the new one a fresh handle, makes it active and runs its builder
// between BeginBuild and EndBuild.
void SceneManager::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> SceneManager::RegisteredNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) {
        names.push_back(name);
    }
    return names;
}

// An unknown name yields an operation that is already done and never enters pending_, so Load can
// count on finding a builder.
std::shared_ptr<const SceneOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<SceneOperation>();
    operation->scene_ = std::string(name);
    if (!IsRegistered(name)) {
        Log::Write("Scene \"" + operation->scene_ + "\" cannot be loaded: no scene of that name is registered");
        operation->done_ = true;
        operation->nothing_ = true;
        return operation;
    }
    pending_.push_back(operation);
    return operation;
}

std::shared_ptr<const SceneOperation> SceneManager::RestartWithSceneAsync(std::string_view name) {
    // Tested before anything is destroyed, because the same test in LoadSceneAsync comes too late
    // to spare the old objects.
    if (IsRegistered(name)) {
        for (SceneObject* root : engine_.RootObjects()) {
            engine_.Destroy(*root);
        }
    }
    return LoadSceneAsync(name);
}

// Whether the scene is loaded is decided when the request runs, so an unload queued right after
// the load of the same scene finds its handle.
std::shared_ptr<const SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<SceneOperation>();
    operation->scene_ = std::string(name);
    operation->unload_ = true;
    pending_.push_back(operation);
    return operation;
}

bool SceneManager::IsLoaded(std::string_view name) const { return HandleOf(name) >= 0; }

std::vector<std::string> SceneManager::LoadedNames() const {
    std::vector<std::string> names;
    for (const Loaded& scene : loaded_) {
        names.push_back(scene.name);
    }
    return names;
}

int SceneManager::HandleOf(std::string_view name) const {
    for (const Loaded& scene : loaded_) {
        if (scene.name == name) {
            return scene.handle;
        }
    }
    return -1;
}

void SceneManager::ApplyPending() {
    // Requests made while these run (a created call asking for another scene) wait for the next frame.
    auto requests = std::move(pending_);
    pending_.clear();
    for (const auto& operation : requests) {
        if (operation->unload_) {
            Unload(*operation);
        } else {
            Load(*operation);
        }
        // Set even when the builder threw, so done means dealt with, not built successfully.
        operation->done_ = true;
    }
}

void SceneManager::Load(SceneOperation& operation) {
    // Every loaded scene goes, and so do objects made outside any scene.
    for (const Loaded& scene : loaded_) {
        engine_.DestroySceneObjects(scene.handle);
    }
    engine_.DestroySceneObjects(0);
    loaded_.clear();

    const auto builder = builders_.find(operation.scene_);
    const int handle = nextHandle_++;
    // Recorded before the builder runs, so IsLoaded is already true inside it and stays true if
    // the build fails.
    loaded_.push_back({operation.scene_, handle});
    engine_.SetActiveScene(handle);
    engine_.BeginBuild();
    try {
        builder->second(engine_);
    } catch (const std::exception& error) {
        Log::Write("Scene \"" + operation.scene_ + "\" failed to build: " + error.what());
    }
    engine_.EndBuild();
}

void SceneManager::Unload(SceneOperation& operation) {
    const int handle = HandleOf(operation.scene_);
    if (handle < 0) {
        operation.nothing_ = true;
        return;
    }
    engine_.DestroySceneObjects(handle);
    loaded_.erase(std::remove_if(loaded_.begin(), loaded_.end(),
                                 [handle](const Loaded& scene) { return scene.handle == handle; }),
                  loaded_.end());
    // The active scene must not stay on a handle that is gone; with no scene left it returns to 0,
    // the untitled scene.
    if (engine_.ActiveScene() == handle) {
        engine_.SetActiveScene(loaded_.empty() ? 0 : loaded_.back().handle);
    }
}

}  // namespace corvalen::platform

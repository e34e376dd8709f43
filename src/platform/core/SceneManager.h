// The scene registry and the asynchronous loading and unloading of scenes by name.
// A load replaces every loaded scene; it is carried out at the start of the next frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvalen::platform {

class Engine;

// The progress of one load or unload, for callers that poll it frame by frame.
class SceneOperation {
public:
    bool IsDone() const { return done_; }
    // The scene was not registered (load) or not loaded (unload); the operation is done but did nothing.
    bool DidNothing() const { return nothing_; }
    const std::string& SceneName() const { return scene_; }

private:
    friend class SceneManager;
    std::string scene_;
    bool unload_ = false;
    bool done_ = false;
    bool nothing_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // Registers (or replaces) the builder of a scene. Builders run inside an engine build.
    void Register(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;
    std::vector<std::string> RegisteredNames() const;

    // Asks for the scene to replace every loaded scene. An unknown name is logged and changes nothing.
    std::shared_ptr<const SceneOperation> LoadSceneAsync(std::string_view name);
    // A restart: every object there is (of the loaded scenes, and those made outside any scene) is destroyed now,
    // as by Engine::Destroy, so from this moment nothing of the old scenes runs, hears an event or writes in a
    // save point; their destroyed calls come at the end of the frame (or as the next frame begins, when asked
    // between frames). The scene is then loaded as LoadSceneAsync loads it. An unknown name changes nothing.
    std::shared_ptr<const SceneOperation> RestartWithSceneAsync(std::string_view name);
    // Asks for the scene to be unloaded; nothing happens when it is not loaded by then.
    std::shared_ptr<const SceneOperation> UnloadSceneAsync(std::string_view name);

    bool IsLoaded(std::string_view name) const;
    std::vector<std::string> LoadedNames() const;
    // The handle of a loaded scene, or -1.
    int HandleOf(std::string_view name) const;

    // Carries out every request made before this call, in order (the frame's first phase).
    void ApplyPending();

private:
    struct Loaded {
        std::string name;
        int handle;
    };

    void Load(SceneOperation& operation);
    void Unload(SceneOperation& operation);

    Engine& engine_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<Loaded> loaded_;
    std::vector<std::shared_ptr<SceneOperation>> pending_;
    int nextHandle_ = 1;  // 0 is the untitled scene objects join before any scene is loaded
};

}  // namespace corvalen::platform

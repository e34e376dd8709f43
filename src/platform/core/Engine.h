// The engine: it owns every object and component, runs the frame loop, and holds time, input, random,
// the clock, timed sequences, tweens and scenes. The rules below are what every component may rely on.
//
// OBJECTS
//   An object has a name, a tag, its own active flag, a parent and ordered children, and a local position,
//   rotation (quaternion) and scale; its world placement is derived from its parents. It is active in the
//   hierarchy when its own flag and every ancestor's are set.
//
// COMPONENTS AND THEIR LIFECYCLE
//   - Components are kept in creation order: the order in which the scene builder (or anyone) added them.
//   - "Created" (OnCreated) runs once, when the component's object is first active in the hierarchy. While a
//     build is open (a scene builder or a template recipe runs inside BeginBuild/EndBuild) created calls wait
//     until the build ends, so every field the builder sets is in place; outside a build they run at once.
//     A component whose object is inactive gets its created call only when the object is activated.
//   - "Enabled" (OnEnabled) runs right after the created call if the component is enabled, and again each
//     time it becomes enabled on an active object; "disabled" (OnDisabled) is its mirror.
//   - "First frame" (OnFirstFrame) runs once, in the first-frame phase of the first frame in which the
//     component is created, enabled and active; its per-frame update (OnFrame) runs from that frame on, on
//     enabled components of active objects, in creation order. A component whose type does not override
//     OnFrame is called once and then left out of the per-frame phase (an override never calls the base one). A component added after the first-frame phase
//     of a frame has its first frame in the next one. So every created call of a scene runs before any
//     first-frame call of it.
//   - Destroy(object or component) marks it at once: from then on it gets no lifecycle call, event or
//     sequence resumption, and tweens on it are dropped. The destruction itself is deferred to the end of the
//     frame, when OnDisabled (if it was enabled) and OnDestroyed (if it was created) run, parents before
//     children, and the memory goes. Destroying an object destroys everything under it.
//   - Destruction callbacks (and any call they set off) may create, add to and move objects of a dying tree;
//     each object still ends fully alive or fully destroyed, and none is freed while a parent, a child list
//     or the engine's own lists still name it. A tree takes what is under it when its destruction reaches it
//     (at the end of the frame; at once for a scene's teardown and the engine's): a live object moved under a
//     dying parent goes with it if still there at its turn, and stays alive, with its updates, if it was
//     moved out before. A destroyed object stays destroyed wherever it is moved: it still gets its disabled
//     and destroyed calls, once each, and goes, leaving its new parent's children. An object or component
//     made under a destroyed object is born destroyed: it gets no lifecycle call at all and goes with its
//     parent, children before parents. A scene teardown asked for from a destruction callback joins the
//     running destruction.
//   - Application notifications OnPause(bool), OnFocus(bool) and OnQuit() go to every created component that
//     is not destroyed, active or not, in creation order, at the moment the backend reports them. Each
//     notification is one save point (SaveBatch.h): the store commits what its savers wrote once, at its end.
//     A component marked destroyed writes nothing more: no notification, event or save point reaches it.
//
// ONE FRAME, Step(realStep), in this order
//   0. scene changes asked for before this frame: the loaded scenes' objects are destroyed (their
//      components' disabled and destroyed calls run), then the new scene is built and its created calls run;
//   1. time: the frame begins (scaled step = min(real step, 1/3 s) × time scale; the clock advances);
//   2. input: keys that went down this frame, keys held, touches with their phase; then the frame-input
//      hooks (user-interface controls, pointer-over-interface);
//   3. first-frame calls;
//   4. physics hooks (trigger entries are queued while stepping, then delivered). They come after the
//      first-frame calls, and a collider takes part only once its own first-frame call has run (Physics.h), so
//      no trigger entry is found or delivered before every object of a scene has had its first-frame call:
//      in a scene's first frame the saved state is loaded and hidden objects have switched their colliders
//      off first. What overlaps when a collider first takes part is entered then, once, so an overlap a scene
//      starts in is not lost;
//   5. per-frame updates;
//   6. timed sequences and delayed calls whose wait is over, in the order they were started;
//   7. tweens;
//   8. deferred destruction;
//   9. the periodic save point, when one is due (SAVE POINTS);
//  10. render.
//
// TIME
//   Scaled and unscaled frame time, their running totals (double), the fixed step of 0.02 s and the frame
//   count (see Time.h). Tests step the loop explicitly, Step(1.0f / 60); the desktop steps it with the real
//   clock. The local date-time clock is injectable (SetClock).
//
// EVENTS (Event.h)
//   Class-level, synchronous, in subscription order; a subscription belongs to its component and is dropped
//   when that component is destroyed; a subscriber destroyed while the event is raised is not called.
//
// TIMED SEQUENCES (Sequence.h, SequenceScheduler.h)
//   C++ coroutines started on a component. Starting one runs its body at once up to its first wait. A wait of
//   s scaled seconds begun at time t resumes in the sequence phase of the first later frame whose scaled
//   time is at least t + s (a wait of 0 is one frame); real-time waits use the unscaled total; NextFrame
//   resumes in the next frame. A sequence ends when its component is destroyed or its object deactivated.
//   Delayed calls are sequences that wait, then call.
//
// TWEENS (Tweener.h)
//   Scale (all axes or one) and colour, over a duration, with an easing curve (out-quad when none is named)
//   and a completion callback. A tween reads its start value when it first advances, in the tweens phase of
//   the frame it was made in, and its time counts from the next frame on; at its end it sets the exact end
//   value, then calls its completion. Tweens advance whether or not their target is active; a tween dies,
//   without completing, with its target; a new tween of a property replaces the one running on it.
//
// SAVE POINTS (SaveBatch.h)
//   A save point gathers what every saver writes into one commit of the store, so a kill at any instant leaves
//   the store at one save point or the next. Each application notification is one; a world switch opens one
//   around its announcement. When the application has given a periodic save (SetPeriodicSave), a frame that
//   ends SaveInterval seconds of real (unscaled) frame time after the store's last save point of any kind opens
//   one more, after its deferred destruction, and runs the periodic save in it: the game's savers write as at a
//   pause, and nothing else happens. Real frame time is the sum of the real steps the backend gives (the time
//   scale does not change it; a stalled frame counts the third of a second the backends cut it to); frames not
//   stepped (a minimised window, a hidden page) do not count, and a new store (SetPreferences) starts the count
//   again.
//
// SCENES (SceneManager.h)
//   Scenes are built by registered builder functions. Loading a scene by name is asynchronous: it is carried
//   out at the start of the next frame (phase 0), replacing every loaded scene, and its operation reports done
//   from then on. Unloading by name is asynchronous too and does nothing when that scene is not loaded. A
//   restart (RestartWithSceneAsync) loads the same way, but destroys every object there is at once, so nothing
//   of the old scenes runs, hears an event or writes in a save point in between.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/locale/Culture.h"
#include "platform/input/Input.h"
#include "platform/store/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Tweener.h"

namespace corvalen::platform {

class AudioDevice;
class Renderer;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Facilities.
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Input& GetInput() { return input_; }
    const Input& GetInput() const { return input_; }
    Random& GetRandom() { return random_; }
    Clock& GetClock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock);
    SequenceScheduler& Sequences() { return sequences_; }
    Tweener& Tweens() { return *tweens_; }
    SceneManager& Scenes() { return *scenes_; }
    Screen& GetScreen() { return screen_; }
    const Screen& GetScreen() const { return screen_; }
    // The preferences store; an in-memory one until the application installs the product's. It cannot be
    // replaced while a save point of the current one is open.
    Preferences& Prefs() { return *prefs_; }
    void SetPreferences(std::unique_ptr<Preferences> prefs);
    // The culture saved texts are written in; the invariant one until the application picks one.
    const Culture& GetCulture() const { return *culture_; }
    void SetCulture(const Culture& culture) { culture_ = &culture; }
    // The audio device sounds go to; none (silence) until a backend installs one. Not owned.
    AudioDevice* Audio() const { return audio_; }
    void SetAudio(AudioDevice* audio) { audio_ = audio; }
    // The renderer the render phase calls; none by default (headless). Not owned.
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    // Whether the game makes what only a player's eyes take in: the floating fare labels, tap ripples, purchase
    // bursts and the scenery's spin. On unless a run that shows nothing and records only the economy turns it
    // off; nothing the rules, the train, physics or the interface's state depend on may read it.
    bool Presentation() const { return presentation_; }
    void SetPresentation(bool shown) { presentation_ = shown; }

    // Objects. A new object goes under parent, or to the root of the scene being built (or the active scene).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    std::vector<SceneObject*> RootObjects() const;
    std::size_t ObjectCount() const { return objects_.size(); }
    // Components the frame phases still visit: those waiting for their first frame, and those that may have
    // per-frame work (a component found to have none is no longer visited). For tests and benchmarks.
    std::size_t UnstartedCount() const;
    std::size_t UpdatedCount() const;
    // Changes whenever a component is added or goes, so a system that keeps a list of components of some kind
    // (the renderer's meshes and tracks) searches again only then.
    std::uint64_t ComponentsVersion() const { return componentsVersion_; }
    // The first object with that name that is active in the hierarchy, or nullptr.
    SceneObject* FindObject(std::string_view name) const;
    // Every live component of type T, in creation order.
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        for (Component* component : order_) {
            if (auto* typed = dynamic_cast<T*>(component); typed && !component->IsDestroyed()) {
                found.push_back(typed);
            }
        }
        return found;
    }

    // Builds: created calls of components added while a build is open wait until the outermost build ends.
    void BeginBuild();
    void EndBuild();
    bool Building() const { return buildDepth_ > 0; }

    // Per-engine services that layers above the core attach (the interface system, physics, templates): one
    // of each type, owned by the engine, kept until every object has been destroyed.
    template <class T>
    T* FindService() const {
        for (const auto& [tag, service] : services_) {
            if (tag == ServiceTag<T>()) {
                return static_cast<T*>(service.get());
            }
        }
        return nullptr;
    }
    template <class T>
    T& AddService(std::shared_ptr<T> service) {
        T& added = *service;
        services_.emplace_back(ServiceTag<T>(), std::move(service));
        return added;
    }

    // Hooks that later layers (user interface, physics) plug into the frame.
    void AddFrameInputHook(std::function<void()> hook) { inputHooks_.push_back(std::move(hook)); }
    void AddPhysicsHook(std::function<void()> hook) { physicsHooks_.push_back(std::move(hook)); }

    // One frame that really took realStep seconds.
    void Step(float realStep);

    // The periodic save point (SAVE POINTS above): save runs inside one, at the end of a frame that comes
    // SaveInterval seconds of real frame time after the store's last save point. None until one is given;
    // an empty function ends them.
    static constexpr double SaveInterval = 30.0;
    void SetPeriodicSave(std::function<void()> save);

    // Application notifications, as the backend reports them.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();

    // Destroys every object of the scene at once, with their disabled and destroyed calls (scene changes).
    // Asked for from a destruction callback, it joins the running destruction and is done when that ends.
    void DestroySceneObjects(int scene);
    // The scene new root objects join.
    int ActiveScene() const { return activeScene_; }
    void SetActiveScene(int scene) { activeScene_ = scene; }

private:
    friend class Component;
    friend class SceneObject;

    void OnComponentAttached(Component& component);
    void Create(Component& component);
    void CallEnabled(Component& component);
    void CallDisabled(Component& component);
    void RefreshActivation(SceneObject& object);
    void MarkDestroyed(SceneObject& object);
    // Lists a component that has not started again among those waiting for their first frame.
    void AwaitStart(Component& component);
    void RunFirstFrames();
    void RunFrames();
    void DestroyPending();
    void DestroyQueued();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void ForgetComponent(Component& component);
    void OnParentChanged(SceneObject& object);
    void CompactOrder();
    void SaveIfDue();
    template <class Fn>
    void ForEachCreated(Fn fn);
    template <class T>
    static const void* ServiceTag() {
        static const char tag = 0;
        return &tag;
    }

    Time time_;
    Input input_;
    Random random_;
    std::unique_ptr<Clock> clock_;
    SequenceScheduler sequences_;
    std::unique_ptr<Tweener> tweens_;
    std::unique_ptr<SceneManager> scenes_;
    Screen screen_;
    std::unique_ptr<Preferences> prefs_;
    const Culture* culture_;
    AudioDevice* audio_ = nullptr;
    Renderer* renderer_ = nullptr;

    // Declared before the objects so services outlive them.
    std::vector<std::pair<const void*, std::shared_ptr<void>>> services_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> order_;  // creation order; entries of destroyed components are nulled, then swept
    // The same order, holding only what the frame phases still have to visit: components not yet started, and
    // components that may have per-frame work. Nulled and swept like order_.
    std::vector<Component*> unstarted_;
    std::vector<Component*> updated_;
    std::vector<Component*> pendingCreate_;
    std::vector<std::pair<SceneObject*, LifetimeWatch>> pendingObjects_;
    std::vector<std::pair<Component*, LifetimeWatch>> pendingComponents_;
    std::vector<std::function<void()>> inputHooks_;
    std::vector<std::function<void()>> physicsHooks_;
    std::function<void()> periodicSave_;
    // The store's count of save points when the engine last looked, and the real time it was last seen to move.
    std::uint64_t savePointsSeen_ = 0;
    double lastSavePoint_ = 0.0;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t componentsVersion_ = 0;
    int buildDepth_ = 0;
    int activeScene_ = 0;
    bool orderDirty_ = false;
    bool updatedDirty_ = false;  // an entry of updated_ was found to have no per-frame work
    bool tearingDown_ = false;
    bool destroying_ = false;  // the pending destructions are being carried out
    bool presentation_ = true;
};

// Runs a build: BeginBuild, fn, EndBuild (also when fn throws).
void Build(Engine& engine, const std::function<void()>& fn);

}  // namespace corvalen::platform

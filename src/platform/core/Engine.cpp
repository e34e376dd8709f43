// The frame loop and the lifecycle bookkeeping behind the rules written in Engine.h.
// Every loop over components walks a snapshot of the creation order by index, so calls that add or destroy
// components while it runs never invalidate it.
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/Renderer.h"
#include "platform/store/SaveBatch.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SystemClock.h"
#include "platform/core/Tweener.h"

namespace corvalen::platform {

Engine::Engine()
    : clock_(std::make_unique<SystemClock>()),
      sequences_(time_),
      tweens_(std::make_unique<Tweener>(time_)),
      scenes_(std::make_unique<SceneManager>(*this)),
      prefs_(std::make_unique<Preferences>(Preferences::InMemory())),
      culture_(&Culture::Invariant()) {}

Engine::~Engine() {
    tearingDown_ = true;
    if (Time::Active() == &time_) {
        Time::SetActive(nullptr);
    }
    // Tear down with the usual disabled and destroyed calls, so components can let go of what they hold. A pass
    // takes the roots there are, one after the other; roots the callbacks make are left to the next pass.
    for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
        std::vector<std::pair<SceneObject*, LifetimeWatch>> roots;
        for (SceneObject* root : RootObjects()) {
            roots.emplace_back(root, root->Life());
        }
        for (auto& [root, watch] : roots) {
            // An earlier root's callbacks may have moved this one under a tree that takes it along, or freed it.
            if (watch.expired() || root->parent_ != nullptr) {
                continue;
            }
            if (!root->IsDestroyed()) {
                MarkDestroyed(*root);
            }
            pendingObjects_.emplace_back(root, watch);
            DestroyPending();
        }
    }
    objects_.clear();
}

void Engine::SetPreferences(std::unique_ptr<Preferences> prefs) {
    if (!prefs) {
        return;
    }
    if (prefs_->InBatch()) {
        // The open save point still holds the current store; swapping it now would split that save point.
        Log::Write("Engine: the preferences store cannot be replaced during a save point; keeping the current one.");
        return;
    }
    prefs_ = std::move(prefs);
    savePointsSeen_ = prefs_->SavePoints();
    lastSavePoint_ = time_.RealTimeSinceStart();
}

void Engine::SetPeriodicSave(std::function<void()> save) {
    periodicSave_ = std::move(save);
    savePointsSeen_ = prefs_->SavePoints();
    lastSavePoint_ = time_.RealTimeSinceStart();
}

void Engine::SaveIfDue() {
    if (!periodicSave_) {
        return;
    }
    const double now = time_.RealTimeSinceStart();
    if (prefs_->SavePoints() != savePointsSeen_) {
        // Another save point came since the last look: the count starts from this frame.
        savePointsSeen_ = prefs_->SavePoints();
        lastSavePoint_ = now;
        return;
    }
    if (now - lastSavePoint_ < SaveInterval) {
        return;
    }
    {
        SaveBatch batch(*prefs_);
        periodicSave_();
    }
    // Counted from here whether or not anything needed writing, so a store that cannot commit is not asked
    // again at every frame.
    savePointsSeen_ = prefs_->SavePoints();
    lastSavePoint_ = now;
}

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    if (clock) {
        clock_ = std::move(clock);
    }
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    const int scene = parent != nullptr ? parent->scene_ : activeScene_;
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), scene));
    SceneObject& created = *object;
    created.storageIndex_ = objects_.size();
    created.serial_ = nextSerial_++;
    objects_.push_back(std::move(object));
    if (parent != nullptr) {
        created.parent_ = parent;
        parent->children_.push_back(&created);
        created.activeInHierarchy_ = parent->activeInHierarchy_;
        if (parent->IsDestroyed()) {
            MarkDestroyed(created);
        }
    }
    return created;
}

std::vector<SceneObject*> Engine::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_) {
        if (object->parent_ == nullptr) {
            roots.push_back(object.get());
        }
    }
    std::sort(roots.begin(), roots.end(),
              [](const SceneObject* a, const SceneObject* b) { return a->serial_ < b->serial_; });
    return roots;
}

SceneObject* Engine::FindObject(std::string_view name) const {
    std::vector<SceneObject*> stack = RootObjects();
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        if (!object->activeInHierarchy_ || object->IsDestroyed()) {
            continue;
        }
        if (object->name_ == name) {
            return object;
        }
        stack.insert(stack.end(), object->children_.rbegin(), object->children_.rend());
    }
    return nullptr;
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
    if (buildDepth_ == 0) {
        return;
    }
    if (--buildDepth_ > 0) {
        return;
    }
    // Created calls may add components of their own; those run in this same pass, after the others.
    for (std::size_t i = 0; i < pendingCreate_.size(); ++i) {
        Component* component = pendingCreate_[i];
        if (component == nullptr || component->created_ || component->IsDestroyed() ||
            !component->object_->activeInHierarchy_) {
            continue;
        }
        Create(*component);
    }
    pendingCreate_.clear();
}

void Build(Engine& engine, const std::function<void()>& fn) {
    engine.BeginBuild();
    try {
        fn();
    } catch (...) {
        engine.EndBuild();
        throw;
    }
    engine.EndBuild();
}

void Engine::OnComponentAttached(Component& component) {
    component.serial_ = nextSerial_++;
    ++componentsVersion_;
    order_.push_back(&component);
    unstarted_.push_back(&component);
    component.awaitingStart_ = true;
    updated_.push_back(&component);
    if (component.object_->IsDestroyed()) {
        component.life_->destroyed = true;
        return;
    }
    if (Building()) {
        pendingCreate_.push_back(&component);
    } else if (component.object_->activeInHierarchy_) {
        Create(component);
    }
}

void Engine::Create(Component& component) {
    if (component.created_ || component.IsDestroyed()) {
        return;
    }
    component.created_ = true;
    component.OnCreated();
    if (component.enabled_ && !component.IsDestroyed() && component.object_->activeInHierarchy_) {
        CallEnabled(component);
    }
}

void Engine::CallEnabled(Component& component) {
    if (component.enabledCalled_ || component.IsDestroyed()) {
        return;
    }
    component.enabledCalled_ = true;
    component.OnEnabled();
}

void Engine::CallDisabled(Component& component) {
    if (!component.enabledCalled_) {
        return;
    }
    component.enabledCalled_ = false;
    component.OnDisabled();
}

void Engine::RefreshActivation(SceneObject& object) {
    const bool active = object.activeSelf_ && (object.parent_ == nullptr || object.parent_->activeInHierarchy_);
    if (active == object.activeInHierarchy_) {
        return;
    }
    object.activeInHierarchy_ = active;
    const std::size_t count = object.components_.size();
    for (std::size_t i = 0; i < count && i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (object.activeInHierarchy_ != active) {
            break;  // a call above switched the object back; that switch has done the rest
        }
        if (!active) {
            sequences_.StopAll(component);
            CallDisabled(component);
        } else if (!component.created_) {
            AwaitStart(component);
            if (Building()) {
                pendingCreate_.push_back(&component);
            } else {
                Create(component);
            }
        } else {
            AwaitStart(component);
            if (component.enabled_) {
                CallEnabled(component);
            }
        }
    }
    const std::vector<SceneObject*> children = object.children_;
    for (SceneObject* child : children) {
        if (child->parent_ == &object) {
            RefreshActivation(*child);
        }
    }
}

void Engine::MarkDestroyed(SceneObject& object) {
    object.life_->destroyed = true;
    // Stopping a sequence ends its coroutine, whose locals may reach into the tree: walk by index and a copy.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        component.life_->destroyed = true;
        sequences_.StopAll(component);
    }
    const std::vector<SceneObject*> children = object.children_;
    for (SceneObject* child : children) {
        MarkDestroyed(*child);
    }
}

void Engine::Destroy(SceneObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    MarkDestroyed(object);
    pendingObjects_.emplace_back(&object, object.Life());
}

void Engine::Destroy(Component& component) {
    if (component.IsDestroyed()) {
        return;
    }
    component.life_->destroyed = true;
    sequences_.StopAll(component);
    pendingComponents_.emplace_back(&component, component.Life());
}

void Engine::OnParentChanged(SceneObject& object) {
    // Out from under its dying parent, a destroyed object is no longer reached by that destruction, so it
    // goes on its own: it still gets its calls, then leaves its new parent's children.
    if (object.IsDestroyed() && (object.parent_ == nullptr || !object.parent_->IsDestroyed())) {
        pendingObjects_.emplace_back(&object, object.Life());
    }
}

void Engine::ForgetComponent(Component& component) {
    ++componentsVersion_;
    for (std::vector<Component*>* list : {&order_, &unstarted_, &updated_}) {
        auto it = std::find(list->begin(), list->end(), &component);
        if (it != list->end()) {
            *it = nullptr;
            orderDirty_ = true;
        }
    }
    std::replace(pendingCreate_.begin(), pendingCreate_.end(), &component, static_cast<Component*>(nullptr));
}

void Engine::DestroyComponentNow(Component& component) {
    CallDisabled(component);
    if (component.created_) {
        component.created_ = false;
        component.OnDestroyed();
    }
    ForgetComponent(component);
    auto& owned = component.object_->components_;
    owned.erase(
        std::remove_if(owned.begin(), owned.end(), [&component](const auto& held) { return held.get() == &component; }),
        owned.end());
}

void Engine::DestroyNow(SceneObject& object) {
    // The calls may create, add to and move objects of this tree, so they walk the tree as it is, again until a
    // walk has nothing left to call. Nothing is freed before that, so no pointer the walk holds goes stale.
    // Whatever was moved out before its turn is no longer this tree's: a destroyed object was queued on its
    // own as it moved (OnParentChanged), a live one stays alive.
    for (bool called = true; called;) {
        called = false;
        std::vector<SceneObject*> nodes{&object};
        for (std::size_t n = 0; n < nodes.size(); ++n) {
            SceneObject& node = *nodes[n];
            if (&node != &object && !node.IsChildOf(object)) {
                continue;
            }
            if (!node.IsDestroyed()) {
                // A live object moved under the dying tree and still there at its turn goes with it.
                MarkDestroyed(node);
                called = true;
            }
            // Parents before children, each object's components in the order they were added.
            for (std::size_t i = 0; i < node.components_.size(); ++i) {
                Component& component = *node.components_[i];
                if (!component.enabledCalled_ && !component.created_) {
                    continue;
                }
                called = true;
                CallDisabled(component);
                if (component.created_) {
                    component.created_ = false;
                    component.OnDestroyed();
                }
            }
            nodes.insert(nodes.end(), node.children_.begin(), node.children_.end());
        }
    }
    std::vector<SceneObject*> nodes{&object};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes.insert(nodes.end(), nodes[i]->children_.begin(), nodes[i]->children_.end());
    }
    if (object.parent_ != nullptr) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.parent_ = nullptr;
    }
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        SceneObject* node = *it;
        for (const auto& component : node->components_) {
            ForgetComponent(*component);
        }
        const std::size_t index = node->storageIndex_;
        if (index + 1 != objects_.size()) {
            std::swap(objects_[index], objects_.back());
            objects_[index]->storageIndex_ = index;
        }
        // Out of the list before its components' destructors run, so they never see it half removed.
        std::unique_ptr<SceneObject> freed = std::move(objects_.back());
        objects_.pop_back();
        freed.reset();
    }
}

void Engine::DestroyPending() {
    // A teardown asked for from a destruction callback joins the running one (this loop takes what it queues)
    // rather than freeing objects the running one is still walking.
    if (destroying_) {
        return;
    }
    destroying_ = true;
    try {
        DestroyQueued();
    } catch (...) {
        destroying_ = false;
        throw;
    }
    destroying_ = false;
    CompactOrder();
}

void Engine::DestroyQueued() {
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& [component, watch] : components) {
            if (!watch.expired()) {
                DestroyComponentNow(*component);
            }
        }
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& [object, watch] : objects) {
            if (!watch.expired()) {
                DestroyNow(*object);
            }
        }
    }
}

void Engine::DestroySceneObjects(int scene) {
    for (SceneObject* root : RootObjects()) {
        if (root->scene_ == scene && !root->IsDestroyed()) {
            MarkDestroyed(*root);
            pendingObjects_.emplace_back(root, root->Life());
        }
    }
    DestroyPending();
}

std::size_t Engine::UnstartedCount() const {
    return static_cast<std::size_t>(std::count_if(unstarted_.begin(), unstarted_.end(),
                                                  [](const Component* c) { return c != nullptr && !c->started_; }));
}

std::size_t Engine::UpdatedCount() const {
    return static_cast<std::size_t>(std::count_if(updated_.begin(), updated_.end(),
                                                  [](const Component* c) { return c != nullptr && !c->frameless_; }));
}

void Engine::CompactOrder() {
    if (!orderDirty_) {
        return;
    }
    for (std::vector<Component*>* list : {&order_, &unstarted_, &updated_}) {
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    }
    orderDirty_ = false;
}

void Engine::AwaitStart(Component& component) {
    if (component.started_ || component.awaitingStart_) {
        return;
    }
    // Back into creation order; entries nulled by a destruction under way are passed over, they go at its end.
    std::size_t at = unstarted_.size();
    while (at > 0 && (unstarted_[at - 1] == nullptr || unstarted_[at - 1]->serial_ > component.serial_)) {
        --at;
    }
    unstarted_.insert(unstarted_.begin() + static_cast<std::ptrdiff_t>(at), &component);
    component.awaitingStart_ = true;
}

void Engine::RunFirstFrames() {
    // Components added by these calls wait for the next frame: only those made before the phase began are called.
    // The list may gain entries as calls show objects; it is walked as it is, by index, in creation order.
    const std::uint64_t madeBefore = nextSerial_;
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* component = unstarted_[i];
        if (component == nullptr || component->serial_ >= madeBefore || !component->created_ || component->started_ ||
            !component->enabled_ || component->IsDestroyed() || !component->object_->activeInHierarchy_) {
            continue;
        }
        component->started_ = true;
        component->OnFirstFrame();
    }
    // Started components leave the list, and so do those of inactive objects until their object is shown again
    // (RefreshActivation puts them back), so a scene's many hidden parts cost the phase nothing.
    if (!destroying_) {
        unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(),
                                        [](Component* c) {
                                            if (c == nullptr) {
                                                return true;
                                            }
                                            const bool leaves = c->started_ || !c->object_->activeInHierarchy_;
                                            if (leaves) {
                                                c->awaitingStart_ = false;
                                            }
                                            return leaves;
                                        }),
                         unstarted_.end());
    }
}

void Engine::RunFrames() {
    const std::size_t count = updated_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updated_[i];
        if (component == nullptr || component->frameless_ || !component->started_ || !component->enabled_ ||
            component->IsDestroyed() || !component->object_->activeInHierarchy_) {
            continue;
        }
        component->OnFrame();
        // Read again through the list: a destruction the call set off has nulled the entry if the memory went.
        if (updated_[i] != nullptr && updated_[i]->frameless_) {
            updatedDirty_ = true;
        }
    }
    if (updatedDirty_ && !destroying_) {
        updated_.erase(std::remove_if(updated_.begin(), updated_.end(),
                                      [](const Component* c) { return c != nullptr && c->frameless_; }),
                       updated_.end());
        updatedDirty_ = false;
    }
}

void Engine::Step(float realStep) {
    scenes_->ApplyPending();
    time_.BeginFrame(realStep);
    clock_->Advance(time_.UnscaledDeltaTime());
    input_.BeginFrame();
    for (const auto& hook : inputHooks_) {
        hook();
    }
    // First frames before physics: in a scene's first frame every object has shown or hidden itself and the
    // saved state is loaded before anything can be found to collide, so nothing pays before the game has started.
    RunFirstFrames();
    for (const auto& hook : physicsHooks_) {
        hook();
    }
    RunFrames();
    sequences_.Advance();
    tweens_->Advance();
    DestroyPending();
    SaveIfDue();
    if (renderer_ != nullptr) {
        renderer_->Render(*this);
    }
}

template <class Fn>
void Engine::ForEachCreated(Fn fn) {
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = order_[i];
        if (component != nullptr && component->created_ && !component->IsDestroyed()) {
            fn(*component);
        }
    }
}

// Each notification is one save point: whatever its savers write and flush is committed once, together.
void Engine::NotifyPause(bool paused) {
    SaveBatch batch(*prefs_);
    ForEachCreated([paused](Component& component) { component.OnPause(paused); });
}

void Engine::NotifyFocus(bool focused) {
    SaveBatch batch(*prefs_);
    ForEachCreated([focused](Component& component) { component.OnFocus(focused); });
}

void Engine::NotifyQuit() {
    SaveBatch batch(*prefs_);
    ForEachCreated([](Component& component) { component.OnQuit(); });
}

}  // namespace corvalen::platform

// An object of the scene: name, tag, own active flag, place in the hierarchy, local placement and components.
// World placement is derived from the parents on demand, so moving a parent moves everything under it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace corvalen::platform {

class Engine;

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Engine& GetEngine() const { return engine_; }
    int SceneHandle() const { return scene_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    // The own flag of this object and of every ancestor.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return life_->destroyed; }
    LifetimeWatch Life() const { return life_; }

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    const std::vector<SceneObject*>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    // The child at index, or nullptr past the list.
    SceneObject* Child(std::size_t index) const;
    // The first direct child with that name; "a/b" walks down a path of names.
    SceneObject* Find(std::string_view path) const;
    bool IsChildOf(const SceneObject& ancestor) const;
    // Moves the object under parent (nullptr: to the root), last among its new siblings. With
    // keepWorldPlacement the world position, rotation and scale stay as they were; otherwise the local ones do.
    // Parenting an object under itself or a descendant is refused with a log line.
    void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Local placement, relative to the parent.
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) {
        localPosition_ = position;
        PlacementChanged();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) {
        localRotation_ = rotation;
        PlacementChanged();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        localScale_ = scale;
        PlacementChanged();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) {
        localRotation_ = Quaternion::Euler(degrees);
        PlacementChanged();
    }

    // World placement.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale, ignoring the skew a rotated parent with a non-uniform scale would add.
    Vector3 LossyScale() const;
    // The world position, rotation and scale, like the two matrices below, are kept until this object or one
    // above it moves, and are then made again exactly as before, so placing many objects under one parent
    // inverts the parent's matrix once and a deep object does not walk up its parents for every read.
    Matrix4x4 LocalToWorld() const;
    Matrix4x4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().MultiplyPoint3x4(world); }
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    // A number that stays the same for as long as the world placement of this object stays as it is, and
    // changes when this object or one above it is moved, turned, scaled or given another parent. A system
    // that derives something costly from the placement (a collider's world shape) makes it again only then.
    std::uint64_t PlacementStamp() const;

    // Components. The new component's created call follows the engine's lifecycle rules (see Engine.h).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // The first component of type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed()) {
                return typed;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed()) {
                found.push_back(typed);
            }
        }
        return found;
    }

    // Components of type T on this object and its descendants, depth first in sibling order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto found = GetComponentsInChildren<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Engine;

    SceneObject(Engine& engine, std::string name, int scene);

    void Attach(std::unique_ptr<Component> component);
    // What is kept of the world placement, one bit each.
    enum Kept : std::uint8_t {
        KeptLocalToWorld = 1,
        KeptWorldToLocal = 2,
        KeptPosition = 4,
        KeptRotation = 8,
        KeptScale = 16,
        KeptStamp = 32,  // someone holds the stamp
        KeptInverseRotation = 64,
    };

    // The inverse of the world rotation, kept like it, for placing children in world space.
    Quaternion InverseRotation() const;

    // Forgets what is kept of the world placement of this object and of everything under it, and moves the
    // stamp on. Anything kept implies something kept all the way up (each is made from its parent's kept
    // values), so a walk that finds an object with nothing kept has nothing left to do below it.
    void PlacementChanged();

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed()) {
                found.push_back(typed);
            }
        }
        for (const SceneObject* child : children_) {
            child->CollectInChildren<T>(found, includeInactive);
        }
    }

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int scene_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    mutable Matrix4x4 localToWorld_;
    mutable Matrix4x4 worldToLocal_;
    mutable Vector3 position_;
    mutable Quaternion rotation_;
    mutable Quaternion inverseRotation_;
    mutable Vector3 lossyScale_;
    mutable std::uint8_t kept_ = 0;  // Kept bits
    std::uint64_t placementStamp_ = 0;
    LifetimeToken life_ = std::make_shared<Lifetime>();
    std::size_t storageIndex_ = 0;
    std::uint64_t serial_ = 0;  // creation order among objects
};

}  // namespace corvalen::platform

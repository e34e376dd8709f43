// Hierarchy and placement of scene objects. Activation and destruction go through the engine, which owns
// the lifecycle calls they trigger.
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/base/Log.h"

namespace corvalen::platform {

// Keeps the tree of parent and child pointers and works out world placement only when it is read.
// Each world getter combines the parent's world value with the local one, stores the result and
// sets its bit in kept_. World setters convert through the parent's inverse and store local values
// only, then PlacementChanged clears the bits down the tree. Changes of activation, parent and
// components are passed to the engine once the object's own state is up to date.
SceneObject::SceneObject(Engine& engine, std::string name, int scene)
    : engine_(engine), name_(std::move(name)), scene_(scene) {}

SceneObject::~SceneObject() = default;

// The back pointer and the list entry are in place before the engine is told, so code it calls can
// already find the component through its object.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached.object_ = this;
    components_.push_back(std::move(component));
    engine_.OnComponentAttached(attached);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    engine_.RefreshActivation(*this);
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

// For "a/b" the first pass takes "a" and leaves "b", the second takes "b" and leaves nothing.
// There is no backtracking: if the first live child "a" has no "b", a second child named "a" is
// not tried. An empty path returns this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const SceneObject* child : current->children_) {
            if (child->name_ == name && !child->IsDestroyed()) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

// Walks up from the parent, so an object is not a child of itself; SetParent tests that case
// separately.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p != nullptr; p = p->parent_) {
        if (p == &ancestor) {
            return true;
        }
    }
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == parent_) {
        return;
    }
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        Log::Write("\"" + name_ + "\" cannot be moved under itself or one of its children");
        return;
    }
    // Read while parent_ is still the old one, since these getters go through it.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
        if (scene_ != parent_->scene_) {
            // An object lives in its parent's scene, so it goes when that scene is unloaded.
            std::vector<SceneObject*> stack{this};
            while (!stack.empty()) {
                SceneObject* o = stack.back();
                stack.pop_back();
                o->scene_ = parent_->scene_;
                stack.insert(stack.end(), o->children_.begin(), o->children_.end());
            }
        }
    }

    if (keepWorldPlacement) {
        if (parent_ == nullptr) {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        } else {
            // The new parent is not below this object, so its kept values are still valid here
            // although this object's own are stale until PlacementChanged.
            localPosition_ = parent_->InverseTransformPoint(worldPosition);
            localRotation_ = parent_->InverseRotation() * worldRotation;
            const Vector3 parentScale = parent_->LossyScale();
            // Undoes the product made in LossyScale: a world scale of 6 under a parent scale of 2
            // gives 3. A zero parent scale cannot be undone and gives 0.
            auto divide = [](float value, float by) { return by != 0.0f ? value / by : 0.0f; };
            localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                           divide(worldScale.z, parentScale.z)};
        }
    }
    // Comes before the engine calls, so code they run does not read a placement kept from the old
    // parent.
    PlacementChanged();
    engine_.RefreshActivation(*this);
    engine_.OnParentChanged(*this);
}

int SceneObject::SiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index is the final position, because the object is taken out before clamping. With A, B, C,
// moving A to 1 leaves B, C and gives B, A, C; an index of 5 is clamped to 2, the end, and a
// negative one to 0.
void SceneObject::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    const auto clamped = std::clamp<long>(index, 0, static_cast<long>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(parent_ != nullptr ? static_cast<int>(parent_->children_.size()) : 0);
}

// Two moves with no read between them raise the stamp once, as the second finds nothing kept. That
// is enough, since nobody has seen the placement in between.
void SceneObject::PlacementChanged() {
    if (kept_ == 0) {
        return;
    }
    kept_ = 0;
    ++placementStamp_;
    for (SceneObject* child : children_) {
        child->PlacementChanged();
    }
}

std::uint64_t SceneObject::PlacementStamp() const {
    // Marked kept up to the first object that already keeps something, so a move above reaches this one.
    for (const SceneObject* at = this; at != nullptr && (at->kept_ & KeptStamp) == 0; at = at->parent_) {
        // Read before the bit is set, because kept_ is nonzero afterwards. An object that already
        // kept something has marked ancestors up to the root, so the walk can end there.
        const bool above = at->kept_ != 0;
        at->kept_ |= KeptStamp;
        if (above) {
            break;
        }
    }
    return placementStamp_;
}

Matrix4x4 SceneObject::LocalToWorld() const {
    if ((kept_ & KeptLocalToWorld) == 0) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        localToWorld_ = parent_ != nullptr ? parent_->LocalToWorld() * local : local;
        kept_ |= KeptLocalToWorld;
    }
    return localToWorld_;
}

Matrix4x4 SceneObject::WorldToLocal() const {
    if ((kept_ & KeptWorldToLocal) == 0) {
        worldToLocal_ = LocalToWorld().Inverse();
        kept_ |= KeptWorldToLocal;
    }
    return worldToLocal_;
}

// Goes through the parent's matrix, so reading a position does not build this object's own.
Vector3 SceneObject::Position() const {
    if ((kept_ & KeptPosition) == 0) {
        position_ = parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
        kept_ |= KeptPosition;
    }
    return position_;
}

// Under an unrotated parent at x = 10 with scale 2, a world x of 14 is stored as a local x of 2.
void SceneObject::SetPosition(Vector3 position) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
    PlacementChanged();
}

Quaternion SceneObject::Rotation() const {
    if ((kept_ & KeptRotation) == 0) {
        rotation_ = parent_ != nullptr ? parent_->Rotation() * localRotation_ : localRotation_;
        kept_ |= KeptRotation;
    }
    return rotation_;
}

Quaternion SceneObject::InverseRotation() const {
    if ((kept_ & KeptInverseRotation) == 0) {
        inverseRotation_ = Rotation().Inverse();
        kept_ |= KeptInverseRotation;
    }
    return inverseRotation_;
}

void SceneObject::SetRotation(Quaternion rotation) {
    localRotation_ = parent_ != nullptr ? parent_->InverseRotation() * rotation : rotation;
    PlacementChanged();
}

Vector3 SceneObject::LossyScale() const {
    if ((kept_ & KeptScale) == 0) {
        lossyScale_ = parent_ != nullptr ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
        kept_ |= KeptScale;
    }
    return lossyScale_;
}

}  // namespace corvalen::platform

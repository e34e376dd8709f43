// Labels finish in the order they were shown (each fades for the same time), so the front of the ring is the
// first to park: taking is a look at the front, never a search, and the ring's fixed storage never allocates.
#include "train/FareLabelPool.h"

#include <memory>

#include "platform/core/Templates.h"
#include "train/FareLabelTemplate.h"
#include "train/PoolManager.h"

namespace corvalen {

namespace {

bool IsParkedCopy(const platform::SceneObject& object) {
    return !object.ActiveSelf() && !object.IsDestroyed() &&
           platform::Templates::MadeFrom(object) == FareLabelTemplate::Name;
}

}  // namespace

FareLabelPool& FareLabelPool::Of(platform::Engine& engine) {
    if (FareLabelPool* pool = engine.FindService<FareLabelPool>(); pool != nullptr) {
        return *pool;
    }
    return engine.AddService(std::shared_ptr<FareLabelPool>(new FareLabelPool(engine)));
}

FareLabelPool::Entry FareLabelPool::PopFront() {
    Entry entry = ring_[head_];
    ring_[head_] = Entry{};
    head_ = (head_ + 1) % MaxLabels;
    --size_;
    return entry;
}

void FareLabelPool::PushBack(const Entry& entry) {
    ring_[(head_ + size_) % MaxLabels] = entry;
    ++size_;
}

bool FareLabelPool::Holds(const platform::SceneObject& object) const {
    for (std::size_t i = 0; i < size_; ++i) {
        if (At(i).object == &object) {
            return true;
        }
    }
    return false;
}

platform::SceneObject* FareLabelPool::UnheldParkedCopy() const {
    const platform::SceneObject* root = PoolManager::Root();
    if (root == nullptr) {
        return nullptr;
    }
    for (platform::SceneObject* child : root->Children()) {
        if (IsParkedCopy(*child) && !Holds(*child)) {
            return child;
        }
    }
    return nullptr;
}

FareLabelPool::Entry FareLabelPool::Adopt(platform::SceneObject& object) const {
    return Entry{&object, object.GetComponentInChildren<platform::TextLabel>(true),
                 platform::LifetimeView(object.Life())};
}

FareLabelPool::Taken FareLabelPool::Take() {
    // Labels of a scene that has gone are dropped as they come to the front; they all went together.
    while (size_ > 0 && !At(0).life.Alive()) {
        PopFront();
    }
    Entry entry;
    bool reused = false;
    if (size_ > 0 && (!At(0).object->ActiveSelf() || size_ == MaxLabels)) {
        entry = PopFront();
        reused = true;
        // Still fading: it ends here and starts over as the new fare's label.
        entry.object->SetActive(false);
    } else if (platform::SceneObject* ready = UnheldParkedCopy(); ready != nullptr) {
        entry = Adopt(*ready);
        reused = true;
    } else {
        platform::SceneObject* made = platform::Templates::Of(engine_).Instantiate(FareLabelTemplate::Name);
        if (made == nullptr) {
            return {};
        }
        entry = Adopt(*made);
    }
    PushBack(entry);
    return Taken{entry.object, entry.text, reused};
}

std::size_t FareLabelPool::Size() const {
    std::size_t alive = 0;
    for (std::size_t i = 0; i < size_; ++i) {
        if (At(i).life.Alive()) {
            ++alive;
        }
    }
    return alive;
}

}  // namespace corvalen

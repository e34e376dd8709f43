// Labels finish in the order they were shown (each fades for the same time), so the front of the ring is the
// first to park: taking is a look at the front, never a search, and the ring's storage, made ready when the world
// starts, does not allocate while the game plays.
#include "train/FareLabelPool.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "economy/SavedStateCheck.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Tweener.h"
#include "platform/physics/Collider.h"
#include "platform/scene/PathFollower.h"
#include "platform/scene/TrackPath.h"
#include "train/FareLabelTemplate.h"
#include "train/Label.h"
#include "train/PoolManager.h"
#include "train/Station.h"
#include "train/TapToSpeed.h"
#include "train/TrainController.h"
#include "train/X2SpeedController.h"

namespace corvalen {

namespace {

bool IsParkedCopy(const platform::SceneObject& object) {
    return !object.ActiveSelf() && !object.IsDestroyed() &&
           platform::Templates::MadeFrom(object) == FareLabelTemplate::Name;
}

bool SameOwner(const platform::LifetimeWatch& a, const platform::LifetimeWatch& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

FareLabelPool::FareLabelPool(platform::Engine& engine) : engine_(engine), ring_(InitialRoom) {}

FareLabelPool& FareLabelPool::Of(platform::Engine& engine) {
    if (FareLabelPool* pool = engine.FindService<FareLabelPool>(); pool != nullptr) {
        return *pool;
    }
    return engine.AddService(std::shared_ptr<FareLabelPool>(new FareLabelPool(engine)));
}

FareLabelPool::Reach FareLabelPool::FullestGame(platform::Engine& engine) {
    Reach reach;
    // The speed composition's own sum, in its order: the doubled level's share, the base, then the tap term.
    const int start = TrainController::Instance != nullptr ? TrainController::Instance->startSpeed : 0;
    const float levelShare = X2SpeedController::BoostedFactor * static_cast<float>(SavedStateCheck::HighestPanelLevel);
    reach.topSpeed = static_cast<float>(start) + levelShare + TapToSpeed::UpperBound;
    double shortest = std::numeric_limits<double>::infinity();
    for (const platform::Collider* collider : engine.FindComponents<platform::Collider>()) {
        if (!collider->Object().CompareTag(Station::WagonTag)) {
            continue;
        }
        ++reach.cars;
        const auto* follower = collider->Object().GetComponent<platform::PathFollower>();
        if (follower != nullptr && follower->path != nullptr) {
            const double lap = follower->path->WorldSpline().Length();
            if (lap > 0.0) {
                shortest = std::min(shortest, lap);
            }
        }
    }
    reach.lapLength = std::isfinite(shortest) ? shortest : 0.0;
    reach.stations = engine.FindComponents<Station>().size();
    return reach;
}

std::size_t FareLabelPool::MostShown(const Reach& reach) {
    const double shownFor = static_cast<double>(Label::FadeSeconds) + platform::Time::MaximumDeltaTime;
    double passes = 1.0;  // a car that rides no track passes each station once
    if (reach.lapLength > 0.0 && reach.topSpeed > 0.0f) {
        passes += std::floor(shownFor * static_cast<double>(reach.topSpeed) / reach.lapLength);
    }
    return reach.cars * reach.stations * static_cast<std::size_t>(passes);
}

void FareLabelPool::Reserve(std::size_t labels) {
    if (labels > ring_.size()) {
        Regrow(labels);
    }
    // Room for every label's tweens beside the scene's own.
    engine_.Tweens().Reserve(platform::Tweener::ReservedTweens + Label::Tweens * labels);
}

void FareLabelPool::Regrow(std::size_t room) {
    std::vector<Entry> larger(room);
    for (std::size_t i = 0; i < size_; ++i) {
        larger[i] = At(i);
    }
    ring_.swap(larger);
    head_ = 0;
}

FareLabelPool::Entry FareLabelPool::PopFront() {
    Entry entry = ring_[head_];
    ring_[head_] = Entry{};
    head_ = (head_ + 1) % ring_.size();
    --size_;
    return entry;
}

void FareLabelPool::PushBack(const Entry& entry) {
    if (size_ == ring_.size()) {
        // More shown at once than the world was thought to allow: room is made, no label is cut short.
        Regrow(std::max(2 * ring_.size(), InitialRoom));
    }
    ring_[(head_ + size_) % ring_.size()] = entry;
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

FareLabelPool::Entry* FareLabelPool::NextReadyCopy() {
    platform::SceneObject* root = PoolManager::Root();
    if (root == nullptr) {
        return nullptr;
    }
    if (!SameOwner(readyRoot_, root->Life())) {
        // A new root: its ready copies are listed once. Labels that parked under it since are already held.
        readyRoot_ = root->Life();
        ready_.clear();
        nextReady_ = 0;
        for (platform::SceneObject* child : root->Children()) {
            if (IsParkedCopy(*child) && !Holds(*child)) {
                ready_.push_back(Adopt(*child));
            }
        }
    }
    while (nextReady_ < ready_.size()) {
        Entry& entry = ready_[nextReady_++];
        if (entry.life.Alive() && IsParkedCopy(*entry.object)) {
            return &entry;
        }
    }
    return nullptr;
}

FareLabelPool::Entry FareLabelPool::Adopt(platform::SceneObject& object) {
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
    if (size_ > 0 && !At(0).object->ActiveSelf()) {
        entry = PopFront();
        reused = true;
    } else if (Entry* ready = NextReadyCopy(); ready != nullptr) {
        entry = *ready;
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

// The fare labels of a game, a bounded set reused in the order they were shown: a parked label is taken again
// before a new one is made, and once there are MaxLabels the longest shown is taken even while it still fades.
#pragma once

#include <array>
#include <cstddef>

#include "platform/core/Engine.h"
#include "platform/core/LifetimeView.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/TextLabel.h"

namespace corvalen {

class FareLabelPool {
public:
    // At the fullest game about 160 fares a second would keep some 500 labels fading on screen; past this many the
    // oldest (already more than half faded at that rate) gives way to the newest, so the screen never carries
    // more text than this, and the frame never makes or frees a label once the game is running.
    static constexpr std::size_t MaxLabels = 128;

    struct Taken {
        platform::SceneObject* object = nullptr;
        platform::TextLabel* text = nullptr;
        // An existing label (parked, or the oldest shown, which is now deactivated so it starts over when shown).
        bool reused = false;
    };

    // The engine's pool, made on first use.
    static FareLabelPool& Of(platform::Engine& engine);

    // A label made from the template for the next fare; nothing when the template is missing. The caller places
    // it and shows it: it counts as shown from now on.
    Taken Take();

    // Labels the pool holds that still exist (shown or parked).
    std::size_t Size() const;

private:
    struct Entry {
        platform::SceneObject* object = nullptr;
        platform::TextLabel* text = nullptr;
        platform::LifetimeView life;
    };

    explicit FareLabelPool(platform::Engine& engine) : engine_(engine) {}

    Entry& At(std::size_t index) { return ring_[(head_ + index) % MaxLabels]; }
    const Entry& At(std::size_t index) const { return ring_[(head_ + index) % MaxLabels]; }
    Entry PopFront();
    void PushBack(const Entry& entry);
    bool Holds(const platform::SceneObject& object) const;
    // A parked copy made from the template that the pool does not hold yet (the object pools' ready copies).
    platform::SceneObject* UnheldParkedCopy() const;
    Entry Adopt(platform::SceneObject& object) const;

    platform::Engine& engine_;
    // Labels in the order they were last shown: the front is the longest shown.
    std::array<Entry, MaxLabels> ring_{};
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace corvalen

// The fare labels of a game, reused in the order they were shown: a parked label is taken again before a new one
// is made, and a label still fading is never taken, so every fare's label lives its whole fade. The pool makes
// room, when a world starts, for the most labels that world can show at once, so the frame that shows one never
// allocates; past that room (which the game's numbers never reach) it grows rather than cut a label short.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/LifetimeView.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/TextLabel.h"

namespace corvalen {

class FareLabelPool {
public:
    // What bounds how many fares a world can pay in a stretch of time.
    struct Reach {
        float topSpeed = 0.0f;  // the train's fastest, in track units a second
        double lapLength = 0.0;  // the shortest lap a paying car rides; 0 when none rides a track
        std::size_t cars = 0;  // colliders that earn a fare (tagged as wagons), bought or not
        std::size_t stations = 0;  // stations, bought or not
    };

    // Room made before a world is known, and the least a ring grows by.
    static constexpr std::size_t InitialRoom = 64;

    struct Taken {
        platform::SceneObject* object = nullptr;
        platform::TextLabel* text = nullptr;
        // An existing label (parked), which the caller shows again; a new one is shown as it is made.
        bool reused = false;
    };

    // The engine's pool, made on first use.
    static FareLabelPool& Of(platform::Engine& engine);

    // The running world's reach at the fullest game: the top speed level with both boosts held, every car and
    // every station it has.
    static Reach FullestGame(platform::Engine& engine);
    // The most labels shown at once with that reach. A label is shown from its fare until the frame its fade
    // ends, so for less than the fade and one longest frame; in that time a car passes a station at most once a
    // lap, and once more for where the window starts.
    static std::size_t MostShown(const Reach& reach);

    // Makes room for that many labels at once (never less than there is), and for their tweens.
    void Reserve(std::size_t labels);
    // How many labels there is room for without allocating.
    std::size_t Room() const { return ring_.size(); }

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

    explicit FareLabelPool(platform::Engine& engine);

    Entry& At(std::size_t index) { return ring_[(head_ + index) % ring_.size()]; }
    const Entry& At(std::size_t index) const { return ring_[(head_ + index) % ring_.size()]; }
    Entry PopFront();
    void PushBack(const Entry& entry);
    void Regrow(std::size_t room);
    bool Holds(const platform::SceneObject& object) const;
    // A parked copy the object pools made ready that the pool does not hold yet.
    Entry* NextReadyCopy();
    static Entry Adopt(platform::SceneObject& object);

    platform::Engine& engine_;
    // Labels in the order they were last shown: the front is the longest shown, the first to park.
    std::vector<Entry> ring_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
    // The ready copies under the pools' root, listed once when that root first appears.
    platform::LifetimeWatch readyRoot_;
    std::vector<Entry> ready_;
    std::size_t nextReady_ = 0;
};

}  // namespace corvalen

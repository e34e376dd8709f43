// The two games the frame benchmarks play: a new player's first world, and the worst case the game allows
// (every station and wagon bought, ticket and speed at their top level, doubled speed, the tap boost at its bound).
#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/Engine.h"

namespace corvalen::bench {

class WorldWorkload {
public:
    enum class Player { New, WorstCase };
    static constexpr float Frame = 1.0f / 60.0f;

    // The saved game for the player is written into the engine's store; nothing is loaded yet.
    explicit WorldWorkload(Player player);

    platform::Engine& Engine() { return engine_; }

    // Opens the world and plays it headless until it is steady: its label pool is built and, in the worst case,
    // as many fare labels are on screen as the fare rate keeps there.
    void Start();
    // Keeps the boosts where the player holds them. Cheap; called before each frame.
    void HoldBoosts();
    // HoldBoosts, then one frame of 1/60 s.
    void Step();

    // Fare labels shown right now, and fare-label objects in the scene (shown and parked).
    std::size_t ShownFareLabels() const;
    std::size_t FareLabelObjects() const;

private:
    Player player_;
    platform::Engine engine_;
};

}  // namespace corvalen::bench

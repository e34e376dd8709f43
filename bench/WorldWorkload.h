// The games the frame benchmarks play: a new player's first world, the worst case the game allows (every station
// and wagon bought, ticket and speed at their top level, doubled speed, the tap boost at its bound), and that worst
// case with every fare's label showing for its whole fade, however many labels the game itself keeps.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"

namespace corvalen::bench {

class WorldWorkload {
public:
    enum class Player { New, WorstCase, EveryLabelAlive };
    static constexpr float Frame = 1.0f / 60.0f;

    // The saved game for the player is written into the engine's store; nothing is loaded yet.
    explicit WorldWorkload(Player player);

    platform::Engine& Engine() { return engine_; }

    // Opens the world and plays it headless until it is steady: its label pool is built and, in the worst case,
    // as many fare labels are on screen as the fare rate keeps there.
    void Start();
    // Keeps the boosts where the player holds them (and, with every label alive, tops the shown labels up to the
    // fares of the last three seconds). Cheap; called before each frame.
    void HoldBoosts();
    // HoldBoosts, then one frame of 1/60 s.
    void Step();

    // Fare labels shown right now, and fare-label objects in the scene (shown and parked).
    std::size_t ShownFareLabels() const;
    std::size_t FareLabelObjects() const;

private:
    // Frames a label fades for, at the benchmarks' frame.
    static constexpr std::size_t FadeFrames = 180;

    // Shows labels of the benchmark's own beside the game's until as many show as fares were paid in the last
    // FadeFrames frames; at most a fade's share of them a frame, so their ages spread as the fares' do.
    void KeepEveryLabelAlive();

    Player player_;
    platform::Engine engine_;
    std::array<int, FadeFrames> faresByFrame_{};
    std::size_t frameIndex_ = 0;
    int faresInFade_ = 0;
    double lastMoney_ = -1.0;
    platform::SceneObject* labelLayer_ = nullptr;  // the world's one scene lives as long as the workload
    std::vector<platform::SceneObject*> extraLabels_;
};

}  // namespace corvalen::bench

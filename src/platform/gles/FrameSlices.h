// How the real time of one window frame is stepped: never more than the engine's longest step in all, and in
// equal slices short enough that a fast train cannot skip through a station or cut across a bend.
#pragma once

namespace corvalen::platform {

struct FrameSlices {
    // The longest single step handed to the engine.
    static constexpr float MaximumSlice = 1.0f / 30.0f;

    int count = 0;
    float step = 0.0f;

    // elapsed is clamped to 0..Time::MaximumDeltaTime (a stall, a debugger, a dragged window would otherwise
    // be played back at once; the absence itself is the game's offline earnings' business), then cut into the
    // fewest equal slices of at most MaximumSlice. Nothing (or a bad number) gives one slice of 0.
    static FrameSlices For(float elapsed);
};

}  // namespace corvalen::platform

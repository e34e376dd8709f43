// Counts the OpenGL ES calls the renderer makes: draw calls, the vertices they send, state changes, uniform writes
// and bytes uploaded.
// The counted functions are defined in this executable and pass on to the driver's, so the game is measured as is.
#pragma once

#include <cstdint>

namespace corvalen::bench {

struct GlCalls {
    std::uint64_t draws = 0;
    std::uint64_t vertices = 0;  // vertices (or indices) the draws send, times their instances
    std::uint64_t stateChanges = 0;  // programs, vertex arrays, buffers, textures, capabilities, blend and depth
    std::uint64_t uniforms = 0;
    std::uint64_t uploadedBytes = 0;  // buffer and texture data handed to the driver
};

class GlCallCounter {
public:
    // Totals since the program started.
    static GlCalls Totals();

    GlCallCounter() : start_(Totals()) {}
    // What was counted between construction and now.
    GlCalls Since() const;

private:
    GlCalls start_;
};

}  // namespace corvalen::bench

// The loop a guided blend steps in, which decides the frame duration that seconds are divided by.
// A fixed int underlying type lets any integer through; every value other than fixedUpdate is the per-frame loop.
#pragma once

namespace corvalen {

enum class updateLocation : int { fixedUpdate = 0, update = 1 };

}  // namespace corvalen

// The unit a guided blend's travel time is given in.
// A fixed int underlying type lets any integer through; every value other than frames counts as seconds.
#pragma once

namespace corvalen {

enum class unitOfTime : int { frames = 0, seconds = 1 };

}  // namespace corvalen

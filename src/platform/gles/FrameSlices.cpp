// Slicing a frame's time. The small tolerance keeps a frame of exactly a thirtieth of a second in one slice
// despite float rounding.
#include "platform/gles/FrameSlices.h"

#include <cmath>

#include "platform/core/Time.h"

namespace corvalen::platform {

FrameSlices FrameSlices::For(float elapsed) {
    if (!(elapsed > 0.0f)) {
        return {1, 0.0f};
    }
    const float total = elapsed < Time::MaximumDeltaTime ? elapsed : Time::MaximumDeltaTime;
    const int count = static_cast<int>(std::ceil(total / MaximumSlice - 1e-4f));
    const int slices = count < 1 ? 1 : count;
    return {slices, total / static_cast<float>(slices)};
}

}  // namespace corvalen::platform

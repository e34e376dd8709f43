// Guided blends: turn "cover this distance in this time" into a per-frame blend factor for floats, vectors,
// float arrays and colours, so a value moves toward its target at a steady speed and lands on it exactly.
#pragma once

#include <vector>

#include "colour/guideDistance.h"
#include "colour/unitOfTime.h"
#include "colour/updateLocation.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace corvalen {

class lerpHelper {
public:
    // The largest colour distance, 255 × √3 in single precision: the guide distance of colours for
    // distBetween_Other.
    static constexpr float MaxColorDistance = 441.67294f;
    // The frame duration assumed for the per-frame loop when no engine has begun a frame on this thread, or
    // when the last frame reported no time (a paused time scale): a nominal 60 Hz frame, so a time in seconds
    // still gives a finite frame count instead of dividing by zero.
    static constexpr float FallbackDeltaTime = 1.0f / 60.0f;

    // The distance between the pair GD selects; distBetween_Other (or any unknown value) measures curr to end,
    // except for colours, where it is MaxColorDistance.
    static float calcGuideDistance(float start, float curr, float end, guideDistance GD);
    static float calcGuideDistance(platform::Vector2 start, platform::Vector2 curr, platform::Vector2 end,
                                   guideDistance GD);
    static float calcGuideDistance(platform::Vector3 start, platform::Vector3 curr, platform::Vector3 end,
                                   guideDistance GD);
    static float calcGuideDistance(platform::Vector4 start, platform::Vector4 curr, platform::Vector4 end,
                                   guideDistance GD);
    static float calcGuideDistance(const std::vector<float>& start, const std::vector<float>& curr,
                                   const std::vector<float>& end, guideDistance GD);
    static float calcGuideDistance(platform::Color start, platform::Color curr, platform::Color end, guideDistance GD);

    // This frame's blend factor: lerpVelocity_DperF / distance(curr, end), clamped to 0..1. A zero remaining
    // distance gives 1 for a positive velocity and 0 for a negative one; zero over zero is left undefined.
    static float calcLerpValue(float curr, float end, float lerpVelocity_DperF);
    static float calcLerpValue(platform::Vector2 curr, platform::Vector2 end, float lerpVelocity_DperF);
    static float calcLerpValue(platform::Vector3 curr, platform::Vector3 end, float lerpVelocity_DperF);
    static float calcLerpValue(platform::Vector4 curr, platform::Vector4 end, float lerpVelocity_DperF);
    static float calcLerpValue(const std::vector<float>& curr, const std::vector<float>& end, float lerpVelocity_DperF);
    static float calcLerpValue(platform::Color curr, platform::Color end, float lerpVelocity_DperF);

    // Distance per frame: guideDistance over the travel time in frames.
    static float calcLerpVelocity(float guideDistance, float timeToTravel_GD, unitOfTime UOT_GD, updateLocation UL);
    static float calcLerpVelocity(float guideDistance, float framesToTravel_GD);

    // The time itself for frames; for seconds (and any unit other than frames), as secondsToFrames.
    // These read the engine's frame time, so they belong on the frame loop's thread.
    static float timeToFrames(float time, unitOfTime UOT, updateLocation UL);
    // seconds divided by the frame duration of the loop: Time::FixedDeltaTime for fixedUpdate; for update (and
    // any other value) the active engine's last DeltaTime, or FallbackDeltaTime when there is none or it is 0.
    static float secondsToFrames(float seconds, updateLocation UL);

    // -1 for arrays of different lengths, else the square root of the summed squared differences.
    static float euclideanDistance(const std::vector<float>& pointA, const std::vector<float>& pointB);
    // The distance of (r, g, b) in the 255 form (clamped), alpha ignored.
    static float distance(platform::Color color1, platform::Color color2);
    // The distance of the first three elements of each array.
    static float distance(const std::vector<float>& color1, const std::vector<float>& color2);

    // The first three elements, whatever the length; a shorter array is the caller's mistake, logged, with the
    // missing elements read as 0.
    static platform::Vector3 array_to_vector3(const std::vector<float>& array);
    static std::vector<float> color_to_array(platform::Color color);
    static float _float_to_255(float numFloat);
    static std::vector<float> _float_to_255(const std::vector<float>& numFloat);

private:
    static float FrameDuration(updateLocation UL);
};

}  // namespace corvalen

// The guided-blend arithmetic in single precision, plus the frame durations it is paced by.
// A factor of velocity over remaining distance advances by exactly one velocity a frame until the last step.
#include "colour/lerpHelper.h"

#include <cmath>

#include "colour/colorFormatConversion.h"
#include "colour/colorTypeConversion.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"

namespace corvalen {

namespace {

// Computes the distance, velocity and factor that move a value to its target in even steps.
// Callers take a guide distance, divide it by the travel time in frames for a velocity, and then
// each frame divide that velocity by the distance still left. The public overloads feed two
// templates that rely on one Distance overload per type, so a new type needs its own. Only the
// conversion from seconds reads outside state, the engine's frame time; the rest depends on the
// arguments alone.
float Clamp01(float t) {
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t > 1.0f) {
        return 1.0f;
    }
    // NaN fails both comparisons and comes out unchanged, so a factor of zero over zero stays NaN.
    return t;
}

// The Distance overloads have to stand above the templates that call them: for float and
// std::vector<float> the compiler finds only those declared before the template.
float Distance(float a, float b) { return std::fabs(a - b); }
float Distance(platform::Vector2 a, platform::Vector2 b) { return platform::Vector2::Distance(a, b); }
float Distance(platform::Vector3 a, platform::Vector3 b) { return platform::Vector3::Distance(a, b); }
float Distance(platform::Vector4 a, platform::Vector4 b) {
    // The dot product of the difference with itself is its squared length, so a difference of (1,
    // 1, 1, 1) gives the root of 4, which is 2.
    const platform::Vector4 d = a - b;
    return std::sqrt(platform::Vector4::Dot(d, d));
}
float Distance(const std::vector<float>& a, const std::vector<float>& b) { return lerpHelper::euclideanDistance(a, b); }
// Colours are measured on the 255 scale, which makes colour velocities 255-scale units per frame.
float Distance(platform::Color a, platform::Color b) { return lerpHelper::distance(a, b); }

// Values and colours pick their pair alike; only the fallback for distBetween_Other differs.
template <typename T>
float GuideDistance(const T& start, const T& curr, const T& end, guideDistance GD) {
    switch (GD) {
        case guideDistance::distBetween_StartAndEnd:
            return Distance(start, end);
        case guideDistance::distBetween_StartAndCurr:
            return Distance(start, curr);
        // Also serves distBetween_CurrAndEnd. If a caller recalculates the velocity from this pair
        // every frame, the factor is 1 / frames each time, so the steps shrink instead of staying
        // even.
        default:
            return Distance(curr, end);
    }
}

// With end 10, velocity 2 and curr 2, the factors are 2/8, 2/6, 2/4 and 2/2 as the caller moves
// curr through 4, 6 and 8 to 10. The last factor is 1, so the value lands on its end.
template <typename T>
float LerpValue(const T& curr, const T& end, float lerpVelocity_DperF) {
    // The clamp stops an overshoot: with 1 left and a velocity of 2 the quotient is 2, which
    // becomes 1. It also turns the infinity from a division by zero into 1 or 0.
    return Clamp01(lerpVelocity_DperF / Distance(curr, end));
}

}  // namespace

float lerpHelper::calcGuideDistance(float start, float curr, float end, guideDistance GD) {
    return GuideDistance(start, curr, end, GD);
}

float lerpHelper::calcGuideDistance(platform::Vector2 start, platform::Vector2 curr, platform::Vector2 end,
                                    guideDistance GD) {
    return GuideDistance(start, curr, end, GD);
}

float lerpHelper::calcGuideDistance(platform::Vector3 start, platform::Vector3 curr, platform::Vector3 end,
                                    guideDistance GD) {
    return GuideDistance(start, curr, end, GD);
}

float lerpHelper::calcGuideDistance(platform::Vector4 start, platform::Vector4 curr, platform::Vector4 end,
                                    guideDistance GD) {
    return GuideDistance(start, curr, end, GD);
}

float lerpHelper::calcGuideDistance(const std::vector<float>& start, const std::vector<float>& curr,
                                    const std::vector<float>& end, guideDistance GD) {
    return GuideDistance(start, curr, end, GD);
}

float lerpHelper::calcGuideDistance(platform::Color start, platform::Color curr, platform::Color end,
                                    guideDistance GD) {
    // The three named pairs are listed so that only the rest reach the fixed maximum. That gives
    // all colour blends one pace: over 60 frames it is about 7.36 a frame, so a distance of 255 is
    // covered in 35 frames.
    switch (GD) {
        case guideDistance::distBetween_StartAndEnd:
        case guideDistance::distBetween_CurrAndEnd:
        case guideDistance::distBetween_StartAndCurr:
            return GuideDistance(start, curr, end, GD);
        default:
            return MaxColorDistance;
    }
}

float lerpHelper::calcLerpValue(float curr, float end, float lerpVelocity_DperF) {
    return LerpValue(curr, end, lerpVelocity_DperF);
}

float lerpHelper::calcLerpValue(platform::Vector2 curr, platform::Vector2 end, float lerpVelocity_DperF) {
    return LerpValue(curr, end, lerpVelocity_DperF);
}

float lerpHelper::calcLerpValue(platform::Vector3 curr, platform::Vector3 end, float lerpVelocity_DperF) {
    return LerpValue(curr, end, lerpVelocity_DperF);
}

float lerpHelper::calcLerpValue(platform::Vector4 curr, platform::Vector4 end, float lerpVelocity_DperF) {
    return LerpValue(curr, end, lerpVelocity_DperF);
}

float lerpHelper::calcLerpValue(const std::vector<float>& curr, const std::vector<float>& end,
                                float lerpVelocity_DperF) {
    return LerpValue(curr, end, lerpVelocity_DperF);
}

float lerpHelper::calcLerpValue(platform::Color curr, platform::Color end, float lerpVelocity_DperF) {
    return LerpValue(curr, end, lerpVelocity_DperF);
}

float lerpHelper::calcLerpVelocity(float guideDistance, float timeToTravel_GD, unitOfTime UOT_GD, updateLocation UL) {
    // A travel time of 0 makes the velocity infinite for a positive distance, and calcLerpValue
    // then gives 1 for a finite distance, a jump to the end in one frame.
    return guideDistance / timeToFrames(timeToTravel_GD, UOT_GD, UL);
}

float lerpHelper::calcLerpVelocity(float guideDistance, float framesToTravel_GD) {
    // Needs no unit or loop and reads no engine time, as the count is already in frames.
    return guideDistance / framesToTravel_GD;
}

float lerpHelper::timeToFrames(float time, unitOfTime UOT, updateLocation UL) {
    // UL plays no part for frames; any other unit is taken as seconds.
    if (UOT == unitOfTime::frames) {
        return time;
    }
    return secondsToFrames(time, UL);
}

// The count is not rounded: 0.04 seconds at 1/60 is 2.4 frames, which keeps the velocity true to
// the requested time.
float lerpHelper::secondsToFrames(float seconds, updateLocation UL) { return seconds / FrameDuration(UL); }

float lerpHelper::FrameDuration(updateLocation UL) {
    // The fixed loop has its own step, so this returns before the active engine is looked up and
    // works without one.
    if (UL == updateLocation::fixedUpdate) {
        return platform::Time::FixedDeltaTime;
    }
    const platform::Time* time = platform::Time::Active();
    // The null test must come first, as the second test reads through the pointer. Writing it as
    // "not greater than zero" also sends negative and NaN durations to the fallback.
    if (time == nullptr || !(time->DeltaTime() > 0.0f)) {
        return FallbackDeltaTime;
    }
    return time->DeltaTime();
}

float lerpHelper::euclideanDistance(const std::vector<float>& pointA, const std::vector<float>& pointB) {
    // A real distance is never negative, so -1 marks the mismatch. Two empty arrays do match and
    // give 0.
    if (pointA.size() != pointB.size()) {
        return -1.0f;
    }
    float sum = 0.0f;
    for (std::size_t i = 0; i < pointA.size(); ++i) {
        const float difference = pointA[i] - pointB[i];
        sum += difference * difference;
    }
    return std::sqrt(sum);
}

float lerpHelper::distance(platform::Color color1, platform::Color color2) {
    // Both colours are scaled before they are subtracted, so a full step in one channel counts as
    // 255. Red to green differs by 255 in two channels, which gives about 360.6.
    return platform::Vector3::Distance(array_to_vector3(_float_to_255(color_to_array(color1))),
                                       array_to_vector3(_float_to_255(color_to_array(color2))));
}

float lerpHelper::distance(const std::vector<float>& color1, const std::vector<float>& color2) {
    // The arrays are measured as they are, without scaling, so both must already use the same
    // scale. A fourth element, such as one of a CMYK array, is left out of the distance.
    return platform::Vector3::Distance(array_to_vector3(color1), array_to_vector3(color2));
}

platform::Vector3 lerpHelper::array_to_vector3(const std::vector<float>& array) {
    if (array.size() < 3) {
        platform::Log::Write("array_to_vector3: fewer than three elements; the missing ones count as 0");
    }
    // The bounds test keeps short arrays from being read past their end: {4, 5} becomes (4, 5, 0)
    // after the log line, and an empty array becomes the zero vector.
    const auto element = [&array](std::size_t i) { return i < array.size() ? array[i] : 0.0f; };
    return {element(0), element(1), element(2)};
}

std::vector<float> lerpHelper::color_to_array(platform::Color color) {
    return colorTypeConversion::color_to_array(color);
}

float lerpHelper::_float_to_255(float numFloat) { return colorFormatConversion::_float_to_255(numFloat); }

std::vector<float> lerpHelper::_float_to_255(const std::vector<float>& numFloat) {
    return colorFormatConversion::_float_to_255(numFloat);
}

}  // namespace corvalen

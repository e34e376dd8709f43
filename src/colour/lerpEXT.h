// The guided-blend helpers of lerpHelper with a second, value-first form: the first argument is a receiver
// value that is ignored, so call sites can read from the value they blend. Nothing here adds behaviour.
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

// Offers the guided-blend calls in two shapes, a plain one and one with a leading receiver that is
// ignored. The overloads are told apart by argument count and by where the guideDistance selector
// stands, so a new overload must not blur either. Callers measure a guide distance, turn it into a
// velocity per frame, then ask for a blend factor from the current and end values. Everything is
// static and the class stores nothing, so applying the factor is left to the caller.
class lerpEXT {
public:
    // For values the receiver form takes the selector first: (receiver, GD, start, curr, end).
    static float calcGuideDistance(float start, float curr, float end, guideDistance GD);
    // Has five arguments where the plain form has four, and the scoped enum does not convert to or
    // from float implicitly, so a selector in the wrong place fails to compile.
    static float calcGuideDistance(float receiver, guideDistance GD, float start, float curr, float end);
    static float calcGuideDistance(platform::Vector2 start, platform::Vector2 curr, platform::Vector2 end,
                                   guideDistance GD);
    // All vector arguments share one type, so the compiler accepts start, curr and end in any
    // order; a swap only shows in the measured distance.
    static float calcGuideDistance(platform::Vector2 receiver, guideDistance GD, platform::Vector2 start,
                                   platform::Vector2 curr, platform::Vector2 end);
    static float calcGuideDistance(platform::Vector3 start, platform::Vector3 curr, platform::Vector3 end,
                                   guideDistance GD);
    static float calcGuideDistance(platform::Vector3 receiver, guideDistance GD, platform::Vector3 start,
                                   platform::Vector3 curr, platform::Vector3 end);
    // All four components count, w included, so a w that is not part of the blend should be equal
    // in both values.
    static float calcGuideDistance(platform::Vector4 start, platform::Vector4 curr, platform::Vector4 end,
                                   guideDistance GD);
    static float calcGuideDistance(platform::Vector4 receiver, guideDistance GD, platform::Vector4 start,
                                   platform::Vector4 curr, platform::Vector4 end);
    // start, curr and end should have one length. A selected pair of unequal lengths gives -1,
    // which then carries a negative sign into the velocity.
    static float calcGuideDistance(const std::vector<float>& start, const std::vector<float>& curr,
                                   const std::vector<float>& end, guideDistance GD);
    // The receiver's length does not matter, since only the pair chosen among start, curr and end
    // is measured.
    static float calcGuideDistance(const std::vector<float>& receiver, guideDistance GD,
                                   const std::vector<float>& start, const std::vector<float>& curr,
                                   const std::vector<float>& end);
    // For colours the receiver form keeps the selector last: (receiver, start, curr, end, GD).
    static float calcGuideDistance(platform::Color start, platform::Color curr, platform::Color end, guideDistance GD);
    // A call that follows the order of the vector form, with the selector second, does not match
    // this overload.
    static float calcGuideDistance(platform::Color receiver, platform::Color start, platform::Color curr,
                                   platform::Color end, guideDistance GD);

    // The result lies in 0..1 and is meant for a blend from curr, not from start: it is a share of
    // the distance still left, so it grows as curr nears end.
    static float calcLerpValue(float curr, float end, float lerpVelocity_DperF);
    // Adding or leaving out the receiver changes which form is called without any type error: (2,
    // 10, 2) blends from 2 to 10, while (5, 2, 10, 2) does the same and ignores the 5.
    static float calcLerpValue(float receiver, float curr, float end, float lerpVelocity_DperF);
    // The velocity is a length along the straight line between the points, not a step per
    // component: from (0, 0) to (3, 4) with velocity 1 the factor is 1 / 5 = 0.2.
    static float calcLerpValue(platform::Vector2 curr, platform::Vector2 end, float lerpVelocity_DperF);
    static float calcLerpValue(platform::Vector2 receiver, platform::Vector2 curr, platform::Vector2 end,
                               float lerpVelocity_DperF);
    static float calcLerpValue(platform::Vector3 curr, platform::Vector3 end, float lerpVelocity_DperF);
    static float calcLerpValue(platform::Vector3 receiver, platform::Vector3 curr, platform::Vector3 end,
                               float lerpVelocity_DperF);
    static float calcLerpValue(platform::Vector4 curr, platform::Vector4 end, float lerpVelocity_DperF);
    static float calcLerpValue(platform::Vector4 receiver, platform::Vector4 curr, platform::Vector4 end,
                               float lerpVelocity_DperF);
    // A pair of unequal lengths gives a factor of 0 for a positive velocity, so the blend stands
    // still rather than failing.
    static float calcLerpValue(const std::vector<float>& curr, const std::vector<float>& end, float lerpVelocity_DperF);
    static float calcLerpValue(const std::vector<float>& receiver, const std::vector<float>& curr,
                               const std::vector<float>& end, float lerpVelocity_DperF);
    // Distances between colours run up to about 441.67, so the velocity has to come from a colour
    // guide distance or use the same scale.
    static float calcLerpValue(platform::Color curr, platform::Color end, float lerpVelocity_DperF);
    static float calcLerpValue(platform::Color receiver, platform::Color curr, platform::Color end,
                               float lerpVelocity_DperF);

    // Work this out before calcLerpValue and pass the result on. If UOT_GD is not frames, the time
    // counts as seconds and is divided by the frame duration of the loop named by UL, so UL should
    // name the loop that applies the blend.
    static float calcLerpVelocity(float guideDistance, float timeToTravel_GD, unitOfTime UOT_GD, updateLocation UL);
    // The receiver is a float like the distance and the time, so leaving it out selects the plain
    // form instead.
    static float calcLerpVelocity(float receiver, float guideDistance, float timeToTravel_GD, unitOfTime UOT_GD,
                                  updateLocation UL);

    // Measured on the 255 scale: opaque red and opaque green are about 360.6 apart.
    static float distance(platform::Color color1, platform::Color color2);
    static float distance(platform::Color receiver, platform::Color color1, platform::Color color2);
};

}  // namespace corvalen

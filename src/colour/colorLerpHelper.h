// Guided blends of colours whose distances are measured in a chosen colour model (RGB, RYB or CMYK).
// The same steady-speed scheme as lerpHelper, for callers who blend colours with colorLerping in that model.
#pragma once

#include "colour/colorSpace.h"
#include "colour/guideDistance.h"
#include "colour/unitOfTime.h"
#include "colour/updateLocation.h"
#include "platform/math/Color.h"

namespace corvalen {

class colorLerpHelper {
public:
    // The model distance (CS: 0 RGB, 1 RYB, anything else CMYK) of the pair GD selects. distBetween_Other and
    // unknown selectors give 441.67294 (255 × √3) in RGB and RYB and 255 in CMYK.
    static float calcGuideDistance(platform::Color startColor, platform::Color currColor, platform::Color endColor,
                                   colorSpace CS, guideDistance GD);

    // lerpVelocity_DperF over the model distance of currColor and endColor, clamped to 0..1. startColor is not
    // used.
    static float calcLerpValue(platform::Color startColor, platform::Color currColor, platform::Color endColor,
                               float lerpVelocity_DperF, colorSpace CS);
    // As above with the velocity guideDistance / timeToFrames(guideTime, UOT_GD, UL).
    static float calcLerpValue(platform::Color startColor, platform::Color currColor, platform::Color endColor,
                               float guideDistance, float guideTime, unitOfTime UOT_GD, updateLocation UL,
                               colorSpace CS);

    // The same as lerpHelper's, including its frame-duration fallback.
    static float calcLerpVelocity(float guideDistance, float timeToTravel_GD, unitOfTime UOT_GD, updateLocation UL);
    static float calcLerpVelocity(float guideDistance, float framesToTravel_GD);
    static float timeToFrames(float time, unitOfTime UOT, updateLocation UL);
    static float secondsToFrames(float seconds, updateLocation UL);
};

}  // namespace corvalen

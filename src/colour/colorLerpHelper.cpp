// Guided colour blends measured with the model distances.
// Timing is shared with lerpHelper, so both pace a blend identically from the same engine time.
#include "colour/colorLerpHelper.h"

#include "colour/colorDistances.h"
#include "colour/lerpHelper.h"

namespace corvalen {

namespace {

// Turns distances between colours into blend fractions, all measured in the model the caller
// selects. A guide distance and a duration become a velocity per frame, and that velocity over the
// distance still left becomes the fraction for this step. The frame counts come from lerpHelper.
// No state is kept between calls, so the caller passes the current colour in each time.
float ModelDistance(platform::Color a, platform::Color b, colorSpace CS) {
    switch (CS) {
        case colorSpace::RGB:
            return colorDistances::distBetweenColors_inRGB_colorSpace(a, b);
        case colorSpace::RYB:
            return colorDistances::distBetweenColors_inRYB_colorSpace(a, b);
        default:
            return colorDistances::distBetweenColors_inCMYK_colorSpace(a, b);
    }
}

}  // namespace

float colorLerpHelper::calcGuideDistance(platform::Color startColor, platform::Color currColor,
                                         platform::Color endColor, colorSpace CS, guideDistance GD) {
    switch (GD) {
        case guideDistance::distBetween_StartAndEnd:
            return ModelDistance(startColor, endColor, CS);
        case guideDistance::distBetween_CurrAndEnd:
            return ModelDistance(currColor, endColor, CS);
        case guideDistance::distBetween_StartAndCurr:
            return ModelDistance(startColor, currColor, CS);
        default:
            // No pair is measured here; the result is a fixed length that depends only on the
            // model.
            return CS == colorSpace::RGB || CS == colorSpace::RYB ? lerpHelper::MaxColorDistance : 255.0f;
    }
}

float colorLerpHelper::calcLerpValue(platform::Color /*startColor*/, platform::Color currColor,
                                     platform::Color endColor, float lerpVelocity_DperF, colorSpace CS) {
    // Dividing by the distance left keeps the pace steady: at velocity 5 the fraction is 0.1 with
    // 50 left and 0.5 with 10 left. With 3 left it is about 1.67 and is cut to 1, so the blend
    // lands on endColor instead of passing it. A positive velocity over a distance of zero gives
    // infinity and also ends as 1.
    const float t = lerpVelocity_DperF / ModelDistance(currColor, endColor, CS);
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t > 1.0f) {
        return 1.0f;
    }
    return t;
}

float colorLerpHelper::calcLerpValue(platform::Color startColor, platform::Color currColor, platform::Color endColor,
                                     float guideDistance, float guideTime, unitOfTime UOT_GD, updateLocation UL,
                                     colorSpace CS) {
    const float frames = lerpHelper::timeToFrames(guideTime, UOT_GD, UL);
    // A guide distance of 100 over 20 frames gives 5 per frame.
    const float velocity = guideDistance / frames;
    return calcLerpValue(startColor, currColor, endColor, velocity, CS);
}

float colorLerpHelper::calcLerpVelocity(float guideDistance, float timeToTravel_GD, unitOfTime UOT_GD,
                                        updateLocation UL) {
    return lerpHelper::calcLerpVelocity(guideDistance, timeToTravel_GD, UOT_GD, UL);
}

float colorLerpHelper::calcLerpVelocity(float guideDistance, float framesToTravel_GD) {
    return lerpHelper::calcLerpVelocity(guideDistance, framesToTravel_GD);
}

float colorLerpHelper::timeToFrames(float time, unitOfTime UOT, updateLocation UL) {
    return lerpHelper::timeToFrames(time, UOT, UL);
}

float colorLerpHelper::secondsToFrames(float seconds, updateLocation UL) {
    return lerpHelper::secondsToFrames(seconds, UL);
}

}  // namespace corvalen

// Forwarding of the guided-blend helpers; each receiver form drops its receiver and calls lerpHelper.
// Keeping these one-liners means the behaviour lives only in lerpHelper.
#include "colour/lerpEXT.h"

#include "colour/lerpHelper.h"

namespace corvalen {

using platform::Color;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;
using Floats = std::vector<float>;

// Passes every call straight on to lerpHelper, with the arguments put in the order that lerpHelper
// expects. The receiver parameters are left unnamed, so their values cannot affect a result. A
// blend usually goes through three steps: calcGuideDistance measures a distance, calcLerpVelocity
// spreads it over the travel time, and calcLerpValue turns that velocity into a factor for the
// current frame. No state is held between those steps, so the caller carries the velocity along.
float lerpEXT::calcGuideDistance(float start, float curr, float end, guideDistance GD) {
    return lerpHelper::calcGuideDistance(start, curr, end, GD);
}
// The selector in second place tells this form from the plain one. With start 0, curr 3 and end
// 10, distBetween_StartAndEnd gives 10, distBetween_StartAndCurr gives 3 and the other values give
// 7, whatever the receiver holds.
float lerpEXT::calcGuideDistance(float, guideDistance GD, float start, float curr, float end) {
    return lerpHelper::calcGuideDistance(start, curr, end, GD);
}
float lerpEXT::calcGuideDistance(Vector2 start, Vector2 curr, Vector2 end, guideDistance GD) {
    return lerpHelper::calcGuideDistance(start, curr, end, GD);
}
// The receiver is not taken as curr: a caller blending from its current value has to pass that
// value again as curr.
float lerpEXT::calcGuideDistance(Vector2, guideDistance GD, Vector2 start, Vector2 curr, Vector2 end) {
    return lerpHelper::calcGuideDistance(start, curr, end, GD);
}
float lerpEXT::calcGuideDistance(Vector3 start, Vector3 curr, Vector3 end, guideDistance GD) {
    return lerpHelper::calcGuideDistance(start, curr, end, GD);
}
float lerpEXT::calcGuideDistance(Vector3, guideDistance GD, Vector3 start, Vector3 curr, Vector3 end) {
    return lerpHelper::calcGuideDistance(start, curr, end, GD);
}
float lerpEXT::calcGuideDistance(Vector4 start, Vector4 curr, Vector4 end, guideDistance GD) {
    return lerpHelper::calcGuideDistance(start, curr, end, GD);
}
float lerpEXT::calcGuideDistance(Vector4, guideDistance GD, Vector4 start, Vector4 curr, Vector4 end) {
    return lerpHelper::calcGuideDistance(start, curr, end, GD);
}
// Arrays of different lengths have no distance and give -1, so the two arrays that GD selects must
// match in length.
float lerpEXT::calcGuideDistance(const Floats& start, const Floats& curr, const Floats& end, guideDistance GD) {
    return lerpHelper::calcGuideDistance(start, curr, end, GD);
}
float lerpEXT::calcGuideDistance(const Floats&, guideDistance GD, const Floats& start, const Floats& curr,
                                 const Floats& end) {
    return lerpHelper::calcGuideDistance(start, curr, end, GD);
}
// Colours are measured on the 255 scale, and distBetween_Other gives the fixed MaxColorDistance
// instead of the distance from curr to end.
float lerpEXT::calcGuideDistance(Color start, Color curr, Color end, guideDistance GD) {
    return lerpHelper::calcGuideDistance(start, curr, end, GD);
}
// The selector stays last here, so this form differs from the plain one by its count of five
// arguments instead of four.
float lerpEXT::calcGuideDistance(Color, Color start, Color curr, Color end, guideDistance GD) {
    return lerpHelper::calcGuideDistance(start, curr, end, GD);
}

// From curr 2 to end 10 with a velocity of 2, the factor is 2 / 8 = 0.25, which moves the value by
// 2.
float lerpEXT::calcLerpValue(float curr, float end, float lerpVelocity_DperF) {
    return lerpHelper::calcLerpValue(curr, end, lerpVelocity_DperF);
}
// Four floats select this form and three the plain one. Since all are floats, the compiler cannot
// notice a swapped argument; the first one is dropped and the second is curr.
float lerpEXT::calcLerpValue(float, float curr, float end, float lerpVelocity_DperF) {
    return lerpHelper::calcLerpValue(curr, end, lerpVelocity_DperF);
}
float lerpEXT::calcLerpValue(Vector2 curr, Vector2 end, float lerpVelocity_DperF) {
    return lerpHelper::calcLerpValue(curr, end, lerpVelocity_DperF);
}
float lerpEXT::calcLerpValue(Vector2, Vector2 curr, Vector2 end, float lerpVelocity_DperF) {
    return lerpHelper::calcLerpValue(curr, end, lerpVelocity_DperF);
}
float lerpEXT::calcLerpValue(Vector3 curr, Vector3 end, float lerpVelocity_DperF) {
    return lerpHelper::calcLerpValue(curr, end, lerpVelocity_DperF);
}
float lerpEXT::calcLerpValue(Vector3, Vector3 curr, Vector3 end, float lerpVelocity_DperF) {
    return lerpHelper::calcLerpValue(curr, end, lerpVelocity_DperF);
}
float lerpEXT::calcLerpValue(Vector4 curr, Vector4 end, float lerpVelocity_DperF) {
    return lerpHelper::calcLerpValue(curr, end, lerpVelocity_DperF);
}
float lerpEXT::calcLerpValue(Vector4, Vector4 curr, Vector4 end, float lerpVelocity_DperF) {
    return lerpHelper::calcLerpValue(curr, end, lerpVelocity_DperF);
}
// Arrays of different lengths measure -1, so a positive velocity gives a negative quotient, which
// is clamped to 0, and the value stays where it is.
float lerpEXT::calcLerpValue(const Floats& curr, const Floats& end, float lerpVelocity_DperF) {
    return lerpHelper::calcLerpValue(curr, end, lerpVelocity_DperF);
}
float lerpEXT::calcLerpValue(const Floats&, const Floats& curr, const Floats& end, float lerpVelocity_DperF) {
    return lerpHelper::calcLerpValue(curr, end, lerpVelocity_DperF);
}
// The velocity must be in 255-scale units per frame, as calcGuideDistance returns for colours; a
// velocity meant for components from 0 to 1 would be 255 times too slow.
float lerpEXT::calcLerpValue(Color curr, Color end, float lerpVelocity_DperF) {
    return lerpHelper::calcLerpValue(curr, end, lerpVelocity_DperF);
}
float lerpEXT::calcLerpValue(Color, Color curr, Color end, float lerpVelocity_DperF) {
    return lerpHelper::calcLerpValue(curr, end, lerpVelocity_DperF);
}

// A distance of 10 over 20 frames gives 0.5 per frame. UL only matters when the time is not given
// in frames.
float lerpEXT::calcLerpVelocity(float guideDistance, float timeToTravel_GD, unitOfTime UOT_GD, updateLocation UL) {
    return lerpHelper::calcLerpVelocity(guideDistance, timeToTravel_GD, UOT_GD, UL);
}
float lerpEXT::calcLerpVelocity(float, float guideDistance, float timeToTravel_GD, unitOfTime UOT_GD,
                                updateLocation UL) {
    return lerpHelper::calcLerpVelocity(guideDistance, timeToTravel_GD, UOT_GD, UL);
}

// The result is on the 255 scale and ignores alpha, so two colours that differ only in alpha are 0
// apart.
float lerpEXT::distance(Color color1, Color color2) { return lerpHelper::distance(color1, color2); }
float lerpEXT::distance(Color, Color color1, Color color2) { return lerpHelper::distance(color1, color2); }

}  // namespace corvalen

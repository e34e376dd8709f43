// Tests that the value-first guided-blend forms reach lerpHelper with their own arguments in the documented
// order (selector first for values, last for colours), ignoring the receiver.
#include "colour/lerpEXT.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvalen {
namespace {

using platform::Color;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

// Calls the overloads that take an extra leading value, and their shorter counterparts, and
// compares both with hand-worked distances and factors. The leading receiver is given a value that
// would change or spoil the result if it took part, such as 99 or an array of another length. Most
// distances come from 3-4-5 triangles, so the expected numbers are plain.
TEST(LerpEXTTest, GuideDistanceFormsTakeTheSelectorFirstForValuesAndLastForColours) {
    const auto GD = guideDistance::distBetween_StartAndCurr;
    EXPECT_EQ(lerpEXT::calcGuideDistance(99.0f, GD, 0.0f, 4.0f, 10.0f), 4.0f);
    EXPECT_EQ(lerpEXT::calcGuideDistance(0.0f, 4.0f, 10.0f, GD), 4.0f);
    EXPECT_EQ(lerpEXT::calcGuideDistance(Vector2{9.0f, 9.0f}, GD, Vector2{}, Vector2{3.0f, 4.0f}, Vector2{}), 5.0f);
    EXPECT_EQ(
        lerpEXT::calcGuideDistance(Vector3{9.0f, 9.0f, 9.0f}, GD, Vector3{}, Vector3{0.0f, 3.0f, 4.0f}, Vector3{}),
        5.0f);
    EXPECT_EQ(lerpEXT::calcGuideDistance(Vector4{}, GD, Vector4{}, Vector4{0.0f, 0.0f, 3.0f, 4.0f}, Vector4{}), 5.0f);
    // Only the selected pair is measured: the one-element receiver and the empty end array both
    // differ in length from start and curr, yet the distance is still 5.
    EXPECT_EQ(lerpEXT::calcGuideDistance(std::vector<float>{9.0f}, GD, std::vector<float>{0.0f, 0.0f},
                                         std::vector<float>{3.0f, 4.0f}, std::vector<float>{}),
              5.0f);
    EXPECT_EQ(lerpEXT::calcGuideDistance(Color::Blue(), Color::Black(), Color::Red(), Color::White(), GD), 255.0f);
    // For colours this selector gives the full black-to-white distance, 255 * sqrt(3), and not the
    // distance of any pair that includes the red curr.
    EXPECT_EQ(
        lerpEXT::calcGuideDistance(Color::Black(), Color::Red(), Color::White(), guideDistance::distBetween_Other),
        441.67294f);
}

TEST(LerpEXTTest, BlendFactorVelocityAndDistanceFormsForward) {
    EXPECT_FLOAT_EQ(lerpEXT::calcLerpValue(99.0f, 0.0f, 10.0f, 1.0f), 0.1f);
    EXPECT_FLOAT_EQ(lerpEXT::calcLerpValue(0.0f, 10.0f, 1.0f), 0.1f);
    EXPECT_FLOAT_EQ(lerpEXT::calcLerpValue(Vector2{}, Vector2{}, Vector2{3.0f, 4.0f}, 1.0f), 0.2f);
    EXPECT_FLOAT_EQ(lerpEXT::calcLerpValue(Vector3{}, Vector3{}, Vector3{0.0f, 3.0f, 4.0f}, 1.0f), 0.2f);
    EXPECT_FLOAT_EQ(lerpEXT::calcLerpValue(Vector4{}, Vector4{}, Vector4{0.0f, 0.0f, 3.0f, 4.0f}, 1.0f), 0.2f);
    // The remaining distance is 5 and the velocity 1, so the factor is 1 / 5. The receiver's
    // length plays no part.
    EXPECT_FLOAT_EQ(lerpEXT::calcLerpValue(std::vector<float>{1.0f}, std::vector<float>{0.0f, 0.0f},
                                           std::vector<float>{3.0f, 4.0f}, 1.0f),
                    0.2f);
    // 44.167294 is a tenth of the black-to-white distance, hence 0.1.
    EXPECT_FLOAT_EQ(lerpEXT::calcLerpValue(Color::Red(), Color::Black(), Color::White(), 44.167294f), 0.1f);
    EXPECT_FLOAT_EQ(lerpEXT::calcLerpValue(Color::Black(), Color::White(), 44.167294f), 0.1f);
    // Half a second is 25 fixed steps, so a distance of 10 needs 10 / 25 = 0.4 per step.
    EXPECT_FLOAT_EQ(lerpEXT::calcLerpVelocity(99.0f, 10.0f, 0.5f, unitOfTime::seconds, updateLocation::fixedUpdate),
                    0.4f);
    EXPECT_EQ(lerpEXT::calcLerpVelocity(10.0f, 4.0f, unitOfTime::frames, updateLocation::update), 2.5f);
    // If the green receiver were measured against either other colour by mistake, green to red
    // would give about 360.6 instead of 255.
    EXPECT_EQ(lerpEXT::distance(Color::Green(), Color::Black(), Color::Red()), 255.0f);
    EXPECT_EQ(lerpEXT::distance(Color::Black(), Color::Red()), 255.0f);
}

}  // namespace
}  // namespace corvalen

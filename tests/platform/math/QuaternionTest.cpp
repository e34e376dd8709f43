// Tests for Quaternion: the Euler convention and its read-back, composition, blends, look rotations.
// Rotations are compared by where they send the three axes, so q and -q count as the same turn.
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "support/ExpectNear.h"

namespace corvalen::platform {
namespace {

using testing::ExpectNear;

// This is an absolute bound, not a relative one. Float spacing just above 1 is about 1.2e-7, so
// unit vectors get room for some 170 rounding steps while a wrong sign or axis still fails by a
// wide margin.
constexpr float Tolerance = 2e-5f;

// A rotation is linear, so agreement on three independent axes means agreement on every vector.
// Use this instead of comparing components wherever the sign of the result is left open.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    ExpectNear(actual * Vector3::Right(), expected * Vector3::Right(), Tolerance);
    ExpectNear(actual * Vector3::Up(), expected * Vector3::Up(), Tolerance);
    ExpectNear(actual * Vector3::Forward(), expected * Vector3::Forward(), Tolerance);
}

// Distance between two angles in degrees, the short way round the circle.
float AngleGap(float a, float b) {
    // The remainder first drops whole turns, so 350 against -10 gives 0. A gap beyond half a turn
    // is then measured the other way: 359.9995 against 0 gives 0.0005, not nearly a full circle.
    const float gap = std::fmod(std::fabs(a - b), 360.0f);
    return gap > 180.0f ? 360.0f - gap : gap;
}

// Flipping all four components keeps the rotation but changes the value, which lets tests check
// that a result does not depend on the sign.
Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

TEST(QuaternionTest, EulerTurnsTheAxesInZThenXThenYOrder) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Vector3 down{0, -1, 0};
    // The single-axis rows pin the direction of each turn, and the two-axis rows pin the order.
    // With {0, 90, 90}, for example, yawing first would leave up alone and the roll would then end
    // at left instead of forward.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{0, -90, 0}, Vector3::Forward(), -Vector3::Right()},
        {{0, 180, 0}, Vector3::Forward(), -Vector3::Forward()},
        {{90, 0, 0}, Vector3::Forward(), down},
        {{-90, 0, 0}, Vector3::Forward(), Vector3::Up()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        // Pitch before yaw: forward pitches down, and the yaw leaves down alone.
        {{90, 90, 0}, Vector3::Forward(), down},
        // Roll before yaw: up rolls to the left, and the yaw carries left to forward.
        {{0, 90, 90}, Vector3::Up(), Vector3::Forward()},
        // Roll before pitch: right rolls up, and the pitch carries up to forward.
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        // Both overloads go through the same table, so the vector form and the three-float form
        // cannot drift apart in argument order.
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected, Tolerance);
        ExpectNear(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z) * c.input, c.expected, Tolerance);
    }
}

TEST(QuaternionTest, EulerAnglesRoundTripEveryQuarterTurnAndMore) {
    std::vector<Vector3> angles;
    // All 64 combinations are tried. Pitches 90 and 270 are the poles, where yaw and roll turn
    // about the same line and cannot be told apart.
    const float quarters[] = {0, 90, 180, 270};
    for (float x : quarters) {
        for (float y : quarters) {
            for (float z : quarters) {
                angles.push_back({x, y, z});
            }
        }
    }
    // These add pitches just short of the poles, angles beyond a full turn, negative angles and a
    // very small one.
    const Vector3 extra[] = {{10, 20, 30}, {-10, -20, -30}, {45, 135, 225},  {89.9f, 10, 20}, {-89.9f, 300, 100},
                             {90, 30, 20}, {-90, 30, 20},   {400, -725, 33}, {0.001f, 0, 0},  {179, 1, 359}};
    angles.insert(angles.end(), std::begin(extra), std::end(extra));

    for (const Vector3& e : angles) {
        SCOPED_TRACE(::testing::Message() << "Euler(" << e.x << ", " << e.y << ", " << e.z << ")");
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 read = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(read[i], 0.0f);
            // The upper end is excluded, which rounding can break: adding 360 to -0.000001 in
            // float gives exactly 360, because neighbouring floats there are about 3e-5 apart.
            EXPECT_LT(read[i], 360.0f);
        }
        // Rotations are compared here, not angles, since several triples describe one turn and the
        // read-back may pick another than the one built.
        ExpectSameRotation(Quaternion::Euler(read), q);
        // The sign of the quaternion must not matter.
        ExpectSameRotation(Quaternion::Euler(Negated(q).EulerAngles()), q);
    }
}

TEST(QuaternionTest, EulerAnglesReadBackTheAnglesThatBuiltTheRotation) {
    struct Case {
        Vector3 built;
        Vector3 expected;
    };
    // Away from the poles the read pitch stays within 90 degrees of level and is then wrapped into
    // 0 to 360, so -89 reads 271. A pitch of 180 lies outside that span and comes back as yaw 180
    // with roll 180, which is the same turn.
    const Case cases[] = {
        {{0, 30, 0}, {0, 30, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{45, 200, 359}, {45, 200, 359}},
        {{89, 10, 20}, {89, 10, 20}},
        {{-89, 300, 100}, {271, 300, 100}},
        {{180, 0, 0}, {0, 180, 180}},
        // At the poles only yaw - roll (pitch 90) or yaw + roll (pitch -90) exists; roll reads 0.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 45, 0}, {270, 45, 0}},
        {{270, 45, 0}, {270, 45, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler(" << c.built.x << ", " << c.built.y << ", " << c.built.z << ")");
        const Vector3 read = Quaternion::Euler(c.built).EulerAngles();
        for (int i = 0; i < 3; ++i) {
            // AngleGap is needed because an expected 0 may be read as a value just under 360.
            EXPECT_LT(AngleGap(read[i], c.expected[i]), 1e-3f) << "component " << i << " read " << read[i];
        }
    }
    // Exact equality is intended. Near the pole an arcsine magnifies rounding: a sine one float
    // step below 1 already means an angle about 0.02 degrees short of 90.
    EXPECT_EQ(Quaternion::Euler(90, 123, 0).EulerAngles().x, 90.0f);
    EXPECT_EQ(Quaternion::Euler(-90, 123, 0).EulerAngles().x, 270.0f);
    EXPECT_EQ(Quaternion::Identity().EulerAngles(), Vector3::Zero());
}

TEST(QuaternionTest, ProductAppliesTheRightHandRotationFirst) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    // Pitch acts first and sends forward down, which the yaw leaves alone. Swapped, the yaw sends
    // forward to right, which the pitch leaves alone, so the two products cannot be confused.
    ExpectNear((yaw * pitch) * Vector3::Forward(), {0, -1, 0}, Tolerance);
    ExpectNear((pitch * yaw) * Vector3::Forward(), Vector3::Right(), Tolerance);

    // Oblique angles and a tilted axis leave no convenient zeros, so a wrong sign in any term of
    // the product would show.
    const Quaternion a = Quaternion::Euler(12, -40, 75);
    const Quaternion b = Quaternion::AngleAxis(33, {1, 2, -0.5f});
    const Vector3 v{0.3f, -2, 1.5f};
    ExpectNear((a * b) * v, a * (b * v), Tolerance);
    EXPECT_EQ(Quaternion::Identity() * a, a);
}

TEST(QuaternionTest, AngleAxisNormalisesItsAxis) {
    // If the length of 5 were carried into the quaternion, its y would be 5 * sin 45, about 3.54,
    // instead of 0.71.
    ExpectNear(Quaternion::AngleAxis(90, {0, 5, 0}) * Vector3::Forward(), Vector3::Right(), Tolerance);
    // A third of a turn about the diagonal cycles the axes.
    const Quaternion cycle = Quaternion::AngleAxis(120, {1, 1, 1});
    ExpectNear(cycle * Vector3::Right(), Vector3::Up(), Tolerance);
    ExpectNear(cycle * Vector3::Up(), Vector3::Forward(), Tolerance);
    // A zero axis has no direction to normalise, so the result is no turn at all, whatever the
    // angle.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, InverseUndoesTheRotationAtAnyLength) {
    const Quaternion q = Quaternion::Euler(25, 140, -60);
    const Vector3 v{1, 2, 3};
    ExpectNear(q.Inverse() * (q * v), v, Tolerance);
    ExpectSameRotation(q * q.Inverse(), Quaternion::Identity());
    // The squared length is 4. Conjugating alone would give a product with w = 4, and dividing by
    // the length once would give 2; only dividing by the squared length gives 1.
    const Quaternion doubled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    const Quaternion unit = doubled * doubled.Inverse();
    EXPECT_NEAR(unit.w, 1.0f, Tolerance);
    ExpectNear({unit.x, unit.y, unit.z}, Vector3::Zero(), Tolerance);
    // With zero length there is nothing to divide by, so the inverse falls back to identity rather
    // than producing NaN.
    EXPECT_EQ(Quaternion({0, 0, 0, 0}).Inverse(), Quaternion::Identity());
}

TEST(QuaternionTest, NormalizedHasUnitLengthAndZeroBecomesIdentity) {
    // The length is 2, so each component becomes 0.5.
    const Quaternion n = Quaternion{1, 1, 1, 1}.Normalized();
    EXPECT_FLOAT_EQ(n.x, 0.5f);
    EXPECT_FLOAT_EQ(n.w, 0.5f);
    EXPECT_EQ((Quaternion{0, 0, 0, 3}.Normalized()), Quaternion::Identity());
    EXPECT_EQ((Quaternion{0, 0, 0, 0}.Normalized()), Quaternion::Identity());
    // A default-constructed quaternion is the identity, not four zeros.
    EXPECT_EQ(Quaternion{}, Quaternion::Identity());
    // Equality looks at components, so the two signs of one rotation are unequal. Code that wants
    // to know whether two turns match has to compare them as ExpectSameRotation does.
    EXPECT_NE(Negated(n), n);
}

TEST(QuaternionTest, LerpAndSlerpHitTheEndsAndClamp) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 170, 5);
    // Both blends share one signature, so a pointer to each runs the same checks: exact ends, and
    // t outside 0 to 1 held at the nearer end.
    for (auto blend : {&Quaternion::Lerp, &Quaternion::Slerp}) {
        ExpectSameRotation(blend(a, b, 0.0f), a);
        ExpectSameRotation(blend(a, b, 1.0f), b);
        ExpectSameRotation(blend(a, b, -2.0f), a);
        ExpectSameRotation(blend(a, b, 3.0f), b);
        const Quaternion middle = blend(a, b, 0.5f);
        // The straight average of two different unit quaternions is shorter than 1, so the plain
        // blend has to renormalise.
        EXPECT_NEAR(Quaternion::Dot(middle, middle), 1.0f, 1e-5f);
        // By symmetry both blends pass through the true midpoint at 0.5, even though their speeds
        // differ elsewhere.
        EXPECT_NEAR(Quaternion::Angle(a, middle), Quaternion::Angle(middle, b), 1e-2f);
    }
}

TEST(QuaternionTest, BlendsTakeTheShorterWay) {
    // The dot product of identity and the negated quarter turn is about -0.71. That sign is the
    // cue to flip one end; without the flip, halfway would be 135 degrees the wrong way instead of
    // 45.
    const Quaternion quarter = Quaternion::Euler(0, 90, 0);
    // The same quarter turn with the opposite sign must blend the same way.
    ExpectSameRotation(Quaternion::Lerp(Quaternion::Identity(), Negated(quarter), 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), Negated(quarter), 0.5f), Quaternion::Euler(0, 45, 0));
    // Three quarters one way is a quarter the other way.
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 270, 0), 0.5f),
                       Quaternion::Euler(0, -45, 0));
}

// Halfway cannot tell the two blends apart, so other fractions are tried as well; a quarter of the
// way must give 22.5 degrees.
TEST(QuaternionTest, SlerpMovesAtConstantAngularSpeed) {
    // The plain blend would reach only about 21.6 degrees at a quarter of the way.
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
        SCOPED_TRACE(t);
        ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), t),
                           Quaternion::Euler(0, 90 * t, 0));
    }
    // Nearly equal rotations take the short cut and must still land in the middle.
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 1, 0), 0.5f),
                       Quaternion::Euler(0, 0.5f, 0));
}

TEST(QuaternionTest, AngleIsTheSmallestTurnBetween) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // Here w is cos 135, about -0.71. Ignoring the sign gives twice the arccosine of 0.71, which
    // is 90 and not 270.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(180, 0, 0)), 180.0f, 1e-3f);
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_NEAR(Quaternion::Angle(q, Negated(q)), 0.0f, 1e-3f);
    // The turn is multiplied on the right, so undoing q leaves exactly that turn, and the angle is
    // 35 wherever q points.
    EXPECT_NEAR(Quaternion::Angle(q, q * Quaternion::AngleAxis(35, {1, 2, 3})), 35.0f, 1e-3f);
    // The cosine of half this angle is about 1 - 4e-9, which a float rounds to 1. An arccosine of
    // a float dot product would therefore report 0 and miss the tolerance.
    EXPECT_NEAR(Quaternion::Angle(q, q * Quaternion::AngleAxis(0.01f, {0, 1, 0})), 0.01f, 1e-4f);
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpClose) {
    const Vector3 forwards[] = {{0, 0, 1},     {1, 0, 0},      {0, 0, -1}, {1, 1, 1},
                                {-3, 0.5f, 2}, {0, -1, 0.01f}, {2, -7, -1}};
    const Vector3 ups[] = {Vector3::Up(), {0.3f, 1, -0.2f}, Vector3::Right()};
    for (const Vector3& up : ups) {
        for (const Vector3& forward : forwards) {
            // Among the listed pairs this drops just (1, 0, 0) with Right. The nearly vertical (0,
            // -1, 0.01) with Up has a cross product of 0.01 and stays in.
            if (Vector3::Cross(forward, up).Magnitude() < 1e-3f) {
                continue;  // no up to keep; covered below
            }
            SCOPED_TRACE(::testing::Message() << "forward (" << forward.x << ", " << forward.y << ", " << forward.z
                                            << ") up (" << up.x << ", " << up.y << ", " << up.z << ")");
            const Quaternion q = Quaternion::LookRotation(forward, up);
            EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
            ExpectNear(q * Vector3::Forward(), forward.Normalized(), Tolerance);
            // Up as close as possible: the turned right axis is level with up, the turned up leans towards it.
            EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), up), 0.0f, 1e-5f);
            // Being level is also true of an upside-down pose, and this check rules that one out.
            EXPECT_GT(Vector3::Dot(q * Vector3::Up(), up), 0.0f);
        }
    }
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
    // Up is already at right angles to forward here, so it must be met exactly rather than
    // approached.
    ExpectNear(Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()) * Vector3::Up(), Vector3::Right(),
               Tolerance);
}

TEST(QuaternionTest, LookRotationAlongUpPitchesStraightThere) {
    // Forward and up are parallel, so up cannot settle the roll. The chosen answer is a pure
    // pitch, with no yaw or roll added.
    ExpectSameRotation(Quaternion::LookRotation({0, -5, 0}), Quaternion::Euler(90, 0, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Up()), Quaternion::Euler(-90, 0, 0));
    // Half a turn from forward to back has no single shortest axis, so only the direction looked
    // at is checked.
    ExpectNear(Quaternion::LookRotation({0, 0, -2}, Vector3::Forward()) * Vector3::Forward(), {0, 0, -1}, Tolerance);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

}  // namespace
}  // namespace corvalen::platform

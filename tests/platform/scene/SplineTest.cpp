// The closed track curve: it passes its control points, walks evenly by distance, wraps both ways round the
// loop, turns smoothly at its joints, and stays sane with too few points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/scene/Spline.h"
#include "support/ExpectNear.h"

namespace corvalen::testing {
namespace {

using platform::Spline;
using platform::Vector3;

constexpr double Pi = 3.14159265358979323846;

const std::vector<Vector3> Square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};

std::vector<Vector3> Circle(int count, float radius) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        const double angle = 2.0 * Pi * i / count;
        points.push_back(
            {radius * static_cast<float>(std::cos(angle)), 0.0f, radius * static_cast<float>(std::sin(angle))});
    }
    return points;
}

TEST(SplineTest, PassesEverySquareCornerInOrder) {
    const Spline spline(Square);
    ASSERT_TRUE(spline.IsValid());
    // Rounding the corners makes the loop longer than the square, and no longer than its circumcircle.
    EXPECT_GT(spline.Length(), 40.0);
    EXPECT_LT(spline.Length(), 2.0 * Pi * 5.0 * std::sqrt(2.0));
    EXPECT_EQ(spline.DistanceOfPoint(0), 0.0);
    for (std::size_t i = 0; i < Square.size(); ++i) {
        SCOPED_TRACE(i);
        const Vector3 corner = spline.PointAt(spline.DistanceOfPoint(i));
        EXPECT_FLOAT_EQ(corner.x, Square[i].x);
        EXPECT_FLOAT_EQ(corner.y, Square[i].y);
        EXPECT_FLOAT_EQ(corner.z, Square[i].z);
        // The square is symmetric, so its corners split the loop into equal quarters.
        EXPECT_NEAR(spline.DistanceOfPoint(i), spline.Length() * static_cast<double>(i) / 4.0, 1e-4);
    }
    EXPECT_EQ(spline.DistanceOfPoint(5), spline.DistanceOfPoint(1));
    // The curve bulges outward between corners and stays flat.
    const Vector3 midFirstSide = spline.PointAt(spline.Length() / 8.0);
    EXPECT_NEAR(midFirstSide.x, 5.0f, 1e-3f);
    EXPECT_LT(midFirstSide.z, 0.0f);
    EXPECT_EQ(midFirstSide.y, 0.0f);
}

TEST(SplineTest, DistancesWrapAroundTheLoopBothWays) {
    const Spline spline(Square);
    const double length = spline.Length();
    struct Case {
        double distance;
        double expected;
    };
    const Case cases[] = {
        {0.0, 0.0},
        {length, 0.0},
        {-length, 0.0},
        {length + 3.0, 3.0},
        {-3.0, length - 3.0},
        {2.5 * length, 0.5 * length},
        {-7.25 * length, 0.75 * length},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(spline.Wrap(c.distance), c.expected, 1e-9);
        EXPECT_GE(spline.Wrap(c.distance), 0.0);
        EXPECT_LT(spline.Wrap(c.distance), length);
        ExpectNear(spline.PointAt(c.distance), spline.PointAt(c.expected));
        ExpectNear(spline.TangentAt(c.distance), spline.TangentAt(c.expected));
    }
    // Just short of a full lap is just short of the start, not past it.
    ExpectNear(spline.PointAt(length - 1e-6), Square[0], 1e-4f);
    EXPECT_EQ(spline.Wrap(std::nan("")), 0.0);
}

// However many laps a rider is on, and whichever way it reached there, the spot on the lap is the remainder fmod
// gives, bit for bit: the first lap, whole laps to the last bit, a hair either side of them, a million laps and
// more, backwards, and what is no distance at all.
TEST(SplineTest, TheSpotOnTheLapIsTheRemainderToTheBit) {
    const Spline loop({{0, 0, 0}, {31.3f, 0, -2.7f}, {47.9f, 1.1f, 19.4f}, {12.2f, 3.3f, 28.6f}, {-6.1f, 0.4f, 13.8f}});
    const double length = loop.Length();
    const auto remainder = [length](double distance) {
        if (!std::isfinite(distance)) {
            return 0.0;
        }
        double wrapped = std::fmod(distance, length);
        if (wrapped < 0.0) {
            wrapped += length;
        }
        return wrapped < length ? wrapped : 0.0;
    };
    const auto bitsOf = [](double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof value);
        return bits;
    };
    std::vector<double> distances = {0.0,    -0.0,         length * 0.5, std::nextafter(length, 0.0),
                                     length, -length,      3e9 * length, 1e300,
                                     -1e300, std::nan(""), HUGE_VAL,     -HUGE_VAL};
    for (const double laps : {1.0, 2.0, 3.0, 7.0, 1000.0, 4096.0, 2097151.0, 2097152.0, 2097153.0, 5e6}) {
        const double whole = laps * length;
        distances.insert(distances.end(), {whole, std::nextafter(whole, 0.0), std::nextafter(whole, HUGE_VAL),
                                           whole + 0.25 * length, -whole, whole - 1e-9});
    }
    // Riders a long way round, as hours of play leave them, at random spots and on from random starts.
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> spread(-2e4, 3e7);
    for (int i = 0; i < 200000; ++i) {
        distances.push_back(spread(random));
    }
    int wrong = 0;
    for (const double distance : distances) {
        if (bitsOf(loop.Wrap(distance)) != bitsOf(remainder(distance)) && ++wrong <= 3) {
            ADD_FAILURE() << "Wrap(" << distance << ") gave " << loop.Wrap(distance) << ", not " << remainder(distance);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(SplineTest, TangentIsUnitAndTurnsSmoothlyAtEveryJoint) {
    // Unevenly spaced points, where the centripetal knots differ most from uniform ones.
    const std::vector<Vector3> uneven = {{0, 0, 0}, {1, 0, 0}, {20, 2, 3}, {18, 0, 15}, {-5, -1, 9}};
    for (const auto& points : {Square, uneven}) {
        const Spline spline(points);
        for (std::size_t i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(i);
            const double joint = spline.DistanceOfPoint(i);
            const Vector3 before = spline.TangentAt(joint - 1e-3);
            const Vector3 at = spline.TangentAt(joint);
            const Vector3 after = spline.TangentAt(joint + 1e-3);
            EXPECT_NEAR(at.Magnitude(), 1.0f, 1e-5f);
            EXPECT_GT(Vector3::Dot(before, at), 0.9999f);
            EXPECT_GT(Vector3::Dot(at, after), 0.9999f);
        }
    }
    // At a square's corner the curve heads along the diagonal from the previous corner to the next.
    const Spline square(Square);
    const float half = std::sqrt(0.5f);
    ExpectNear(square.TangentAt(0.0), {half, 0, -half}, 1e-5f);
    ExpectNear(square.TangentAt(square.DistanceOfPoint(1)), {half, 0, half}, 1e-5f);
}

TEST(SplineTest, ATightBendDoesNotSwingWide) {
    // A long, thin loop: its short ends are where evenly spaced knots would overshoot far past the points.
    const Spline spline({{0, 0, 0}, {10, 0, 0}, {10, 0, 1}, {0, 0, 1}});
    float widest = 0.0f;
    for (double d = spline.DistanceOfPoint(1); d <= spline.DistanceOfPoint(2); d += 0.01) {
        widest = std::max(widest, spline.PointAt(d).x);
    }
    EXPECT_GT(widest, 10.0f);
    EXPECT_LT(widest, 10.25f);
}

TEST(SplineTest, EqualDistancesAreEqualStepsAlongTheCurve) {
    const float radius = 10.0f;
    const Spline spline(Circle(12, radius));
    EXPECT_NEAR(spline.Length(), 2.0 * Pi * radius, 2.0 * Pi * radius * 0.002);
    const double step = 0.5;
    Vector3 previous = spline.PointAt(0.0);
    for (double d = step; d <= spline.Length(); d += step) {
        const Vector3 point = spline.PointAt(d);
        EXPECT_NEAR(Vector3::Distance(previous, point), step, step * 0.01) << "at " << d;
        EXPECT_NEAR(point.Magnitude(), radius, radius * 0.005f) << "at " << d;
        previous = point;
    }
}

TEST(SplineTest, TwoPointsMakeAThereAndBackLine) {
    const Spline spline({{0, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(spline.Length(), 20.0, 1e-4);
    ExpectNear(spline.PointAt(5.0), {5, 0, 0}, 1e-3f);
    ExpectNear(spline.PointAt(15.0), {5, 0, 0}, 1e-3f);
    ExpectNear(spline.TangentAt(0.0), {1, 0, 0});
    ExpectNear(spline.TangentAt(5.0), {1, 0, 0});
    ExpectNear(spline.TangentAt(15.0), {-1, 0, 0});
}

TEST(SplineTest, TooFewPointsGiveAStillCurve) {
    struct Case {
        std::vector<Vector3> points;
        Vector3 expected;
    };
    const Case cases[] = {
        {{}, {0, 0, 0}},
        {{{3, 4, 5}}, {3, 4, 5}},
        {{{3, 4, 5}, {3, 4, 5}, {3, 4, 5}}, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points.size());
        const Spline spline(c.points);
        EXPECT_FALSE(spline.IsValid());
        EXPECT_EQ(spline.Length(), 0.0);
        EXPECT_EQ(spline.DistanceOfPoint(2), 0.0);
        for (const double d : {0.0, 7.5, -3.0}) {
            EXPECT_EQ(spline.PointAt(d), c.expected);
            EXPECT_EQ(spline.TangentAt(d), Vector3::Forward());
        }
    }
}

TEST(SplineTest, RepeatedPointsAreDroppedAndNewPointsReplaceOldOnes) {
    Spline spline({{0, 0, 0}, {0, 0, 0}, {5, 0, 0}, {5, 0, 5}, {5, 0, 5}, {0, 0, 0}});
    const std::vector<Vector3> kept = {{0, 0, 0}, {5, 0, 0}, {5, 0, 5}};
    EXPECT_EQ(spline.Points().size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(spline.Points()[i], kept[i]);
        EXPECT_EQ(spline.PointAt(spline.DistanceOfPoint(i)), kept[i]);
    }

    spline.SetPoints(Square);
    EXPECT_EQ(spline.Points().size(), Square.size());
    EXPECT_EQ(spline.Length(), Spline(Square).Length());
}

}  // namespace
}  // namespace corvalen::testing

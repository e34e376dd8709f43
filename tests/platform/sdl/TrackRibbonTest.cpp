// The railway along a curve: the bed, sleepers and rails at their widths and heights, all round the loop.
// The curve is a circle, so how far across the track a vertex lies is its distance from the radius.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/sdl/TrackRibbon.h"

namespace corvalen::platform {
namespace {

constexpr float Radius = 20.0f;

Spline Circle() {
    std::vector<Vector3> points;
    for (int i = 0; i < 24; ++i) {
        const float angle = static_cast<float>(i) * 6.2831853f / 24.0f;
        points.push_back({Radius * std::sin(angle), 0.0f, Radius * std::cos(angle)});
    }
    return Spline(points);
}

TEST(TrackRibbonTest, EachLayerLiesAtItsHeightAndWidthAroundTheWholeLoop) {
    const auto vertices = TrackRibbon::Build(Circle());
    ASSERT_FALSE(vertices.empty());
    ASSERT_EQ(vertices.size() % 3, 0u);
    int bed = 0, sleepers = 0, rails = 0;
    bool quadrants[4] = {false, false, false, false};
    for (const RibbonVertex& v : vertices) {
        // How far across the track the vertex lies (the curve stays within a few hundredths of the circle).
        const float across = std::fabs(std::sqrt(v.position.x * v.position.x + v.position.z * v.position.z) - Radius);
        if (v.color == TrackRibbon::Bed) {
            ++bed;
            EXPECT_NEAR(v.position.y, TrackRibbon::BedHeight, 1e-5f);
            EXPECT_NEAR(across, 0.5f * TrackRibbon::BedWidth, 0.1f);
        } else if (v.color == TrackRibbon::Sleeper) {
            ++sleepers;
            EXPECT_NEAR(v.position.y, TrackRibbon::SleeperHeight, 1e-5f);
            EXPECT_LE(across, 0.5f * TrackRibbon::SleeperLength + 0.1f);
        } else {
            ASSERT_EQ(v.color, TrackRibbon::Rail);
            ++rails;
            EXPECT_NEAR(v.position.y, TrackRibbon::RailHeight, 1e-5f);
            EXPECT_NEAR(across, 0.5f * TrackRibbon::RailGauge, 0.5f * TrackRibbon::RailWidth + 0.1f);
        }
        quadrants[(v.position.x >= 0 ? 1 : 0) + (v.position.z >= 0 ? 2 : 0)] = true;
    }
    EXPECT_GT(bed, 0);
    EXPECT_GT(rails, 0);
    // A sleeper about every metre of the loop.
    const double length = Circle().Length();
    EXPECT_NEAR(sleepers / 6, std::floor(length / TrackRibbon::SleeperSpacing), 1.0);
    for (const bool reached : quadrants) {
        EXPECT_TRUE(reached);
    }
}

TEST(TrackRibbonTest, ACurveWithoutLengthHasNoTrack) {
    EXPECT_TRUE(TrackRibbon::Build(Spline()).empty());
    EXPECT_TRUE(TrackRibbon::Build(Spline({{1, 0, 1}})).empty());
}

}  // namespace
}  // namespace corvalen::platform

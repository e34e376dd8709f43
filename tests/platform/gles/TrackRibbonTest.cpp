// The railway along a curve: the bed, sleepers and rails at their widths and heights, all round the loop.
// The curve is a circle, so how far across the track a vertex lies is its distance from the radius.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/gles/TrackRibbon.h"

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

// The bed's triangles, as corner triples.
std::vector<std::array<Vector3, 3>> BedTriangles(const std::vector<RibbonVertex>& vertices) {
    std::vector<std::array<Vector3, 3>> out;
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        if (vertices[i].color == TrackRibbon::Bed) {
            out.push_back({vertices[i].position, vertices[i + 1].position, vertices[i + 2].position});
        }
    }
    return out;
}

TEST(TrackRibbonTest, ABendKeepsWithinTheToleranceOfTheCurveWithFewerPiecesThanItIsLookedAtWith) {
    const auto bed = BedTriangles(TrackRibbon::Build(Circle()));
    // The middle of every edge: the inner edge's chords are where a too coarse bend would cut inside the curve.
    const float inner = Radius - 0.5f * TrackRibbon::BedWidth;
    for (const auto& corners : bed) {
        for (int edge = 0; edge < 3; ++edge) {
            const Vector3 middle = (corners[edge] + corners[(edge + 1) % 3]) * 0.5f;
            EXPECT_GE(std::sqrt(middle.x * middle.x + middle.z * middle.z), inner - TrackRibbon::Tolerance - 1e-3f);
        }
    }
    const double looked = std::ceil(Circle().Length() / TrackRibbon::SampleSpacing);
    EXPECT_LT(static_cast<double>(bed.size()) / 2.0, 0.6 * looked);
}

TEST(TrackRibbonTest, AStraightStretchIsDrawnInPiecesOfTheLongestLength) {
    // A long loop: two straight sides 100 apart along x, bent round at the ends.
    std::vector<Vector3> points;
    for (int x = 0; x <= 100; x += 10) {
        points.push_back({static_cast<float>(x), 0.0f, 0.0f});
    }
    points.push_back({110.0f, 0.0f, 15.0f});
    for (int x = 100; x >= 0; x -= 10) {
        points.push_back({static_cast<float>(x), 0.0f, 30.0f});
    }
    points.push_back({-10.0f, 0.0f, 15.0f});
    float longest = 0.0f;
    for (const auto& corners : BedTriangles(TrackRibbon::Build(Spline(points)))) {
        for (int edge = 0; edge < 3; ++edge) {
            const Vector3 along = corners[(edge + 1) % 3] - corners[edge];
            if (std::fabs(along.z) < 1e-3f) {
                longest = std::fmax(longest, std::fabs(along.x));
            }
        }
    }
    EXPECT_LE(longest, TrackRibbon::MaxSpacing + 1e-3f);
    EXPECT_GE(longest, TrackRibbon::MaxSpacing - TrackRibbon::SampleSpacing - 1e-3f);
}

TEST(TrackRibbonTest, ACurveWithoutLengthHasNoTrack) {
    EXPECT_TRUE(TrackRibbon::Build(Spline()).empty());
    EXPECT_TRUE(TrackRibbon::Build(Spline({{1, 0, 1}})).empty());
}

}  // namespace
}  // namespace corvalen::platform

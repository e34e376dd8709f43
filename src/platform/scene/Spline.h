// A closed, smooth curve through its control points, walked by distance along it, for tracks and camera rails.
// Distances wrap around the loop; an arc-length table made when the points are set keeps each lookup cheap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Vector3.h"

namespace corvalen::platform {

// A centripetal Catmull-Rom loop: the curve passes through every control point, in order, and from the last
// back to the first. Centripetal knots (spaced by the square root of the chord) rather than uniform ones keep
// the curve from overshooting into loops or cusps where close points meet far ones, as on tight track bends.
//
// Coordinates are float; distances along the curve are double, so a follower that has run for hours still
// lands on the same point it would have at the start of its lap. Positions come from the curve itself at the
// parameter the table gives, so every control point is hit exactly; distances are those of the table's
// polyline, which lies within a small fraction of a percent of the true arc length.
//
// Repeated consecutive points (and a last point equal to the first) are dropped: they would make a segment
// without length or direction. With a single point left the curve is that point; with none, the origin;
// either way its length is 0 and its tangent is +z. Two points make a there-and-back straight line.
class Spline {
public:
    // Samples per segment in the arc-length table.
    static constexpr int SamplesPerSegment = 64;

    Spline() = default;
    explicit Spline(std::vector<Vector3> points) { SetPoints(std::move(points)); }

    // Replaces the control points and rebuilds the table; the only call here that allocates.
    void SetPoints(std::vector<Vector3> points);
    // The control points as kept (repeats dropped).
    const std::vector<Vector3>& Points() const { return points_; }
    // Two or more distinct points: there is a curve to walk.
    bool IsValid() const { return !segments_.empty(); }

    // Length of one lap.
    double Length() const { return length_; }
    // distance folded into [0, Length()), negative distances counting back from the start; 0 on a
    // degenerate curve.
    double Wrap(double distance) const;
    // The distance from the start at which control point index lies (index taken round the loop).
    double DistanceOfPoint(std::size_t index) const;

    Vector3 PointAt(double distance) const;
    // The unit direction of travel at distance.
    Vector3 TangentAt(double distance) const;
    // Both at once, from one lookup: exactly PointAt(distance) and TangentAt(distance).
    void Sample(double distance, Vector3& point, Vector3& tangent) const;

private:
    // One segment in Hermite form, from p1 to p2 with end derivatives m1 and m2 over u in 0..1.
    struct Segment {
        Vector3 p1;
        Vector3 p2;
        Vector3 m1;
        Vector3 m2;
    };

    // The segment and its own parameter at distance (which must be wrapped already).
    void Locate(double distance, std::size_t& segment, float& u) const;
    static Vector3 Evaluate(const Segment& segment, float u);
    static Vector3 Tangent(const Segment& segment, float u);
    static Vector3 Derivative(const Segment& segment, float u);

    std::vector<Vector3> points_;
    std::vector<Segment> segments_;
    // Distance from the start at each sample; SamplesPerSegment per segment and one closing entry.
    std::vector<double> table_;
    // The lap cut into as many equal stretches as the table has samples; each holds the last sample at or before
    // its start, so a lookup starts there and walks a sample or two instead of searching the whole table.
    std::vector<std::uint32_t> stretches_;
    double stretch_ = 0.0;
    double perStretch_ = 0.0;  // 1 / stretch_: a lookup only starts its walk from it, so its rounding moves nothing
    double length_ = 0.0;
    // The length cut in two for taking whole laps off exactly: its leading 32 bits, and the rest, so that up to 2^21
    // laps of either part multiply exactly (a length far under any track's is never cut).
    static constexpr int LowLengthBits = 21;
    static constexpr double MostExactLaps = 2097152.0;  // 2^21
    double lengthHigh_ = 0.0;
    double lengthLow_ = 0.0;
    double perLength_ = 0.0;  // 1 / length_, for a first guess at the laps
};

}  // namespace corvalen::platform

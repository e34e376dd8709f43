// Each ribbon is a strip between two offsets to the side of the curve; the strip's samples share their ends with
// their neighbours, so a bend shows no gaps. Straight stretches need few samples and every sample costs triangles
// in each of the three strips, so a sample is kept only where the piece from the last one would stray from the curve.
#include "platform/gles/TrackRibbon.h"

#include <algorithm>
#include <cmath>

namespace corvalen::platform {

namespace {

struct Frame {
    Vector3 point;
    Vector3 side;
};

Frame FrameAt(const Spline& spline, double distance) {
    const Vector3 tangent = spline.TangentAt(distance);
    Vector3 side = Vector3::Cross(Vector3::Up(), tangent).Normalized();
    if (side.SqrMagnitude() == 0.0f) {
        side = Vector3::Right();  // a vertical piece of track has no sideways; any will do
    }
    return {spline.PointAt(distance), side};
}

void Strip(const std::vector<Frame>& frames, float from, float to, float height, Color color,
           std::vector<RibbonVertex>& out) {
    const Vector3 up{0.0f, height, 0.0f};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& a = frames[i];
        const Frame& b = frames[(i + 1) % frames.size()];
        const RibbonVertex a0{a.point + a.side * from + up, color}, a1{a.point + a.side * to + up, color};
        const RibbonVertex b0{b.point + b.side * from + up, color}, b1{b.point + b.side * to + up, color};
        out.insert(out.end(), {a0, b0, a1, a1, b0, b1});
    }
}

// How far a point lies from the segment from a to b.
float DistanceFromSegment(Vector3 point, Vector3 a, Vector3 b) {
    const Vector3 along = b - a;
    const float lengthSquared = along.SqrMagnitude();
    float t = lengthSquared > 0.0f ? Vector3::Dot(point - a, along) / lengthSquared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return (point - (a + along * t)).Magnitude();
}

// Of the frames looked at round the loop, the ones the strips need: from each kept frame, the farthest one that the
// straight piece reaches without passing more than Tolerance from any frame between them, nor MaxSpacing along.
std::vector<Frame> Needed(const std::vector<Frame>& looked) {
    const std::size_t count = looked.size();
    const auto longest = static_cast<std::size_t>(TrackRibbon::MaxSpacing / TrackRibbon::SampleSpacing);
    const auto straight = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from + 1; k < to; ++k) {
            if (DistanceFromSegment(looked[k % count].point, looked[from].point, looked[to % count].point) >
                TrackRibbon::Tolerance) {
                return false;
            }
        }
        return true;
    };
    std::vector<Frame> kept;
    std::size_t from = 0;
    while (from < count) {
        kept.push_back(looked[from]);
        std::size_t to = from + 1;
        while (to < count && to - from < longest && straight(from, to + 1)) {
            ++to;
        }
        from = to;
    }
    return kept;
}

}  // namespace

std::vector<RibbonVertex> TrackRibbon::Build(const Spline& spline) {
    std::vector<RibbonVertex> out;
    if (!spline.IsValid() || !(spline.Length() > 0.0)) {
        return out;
    }
    const double length = spline.Length();
    const auto samples = static_cast<std::size_t>(std::ceil(length / SampleSpacing));
    std::vector<Frame> looked;
    looked.reserve(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        looked.push_back(FrameAt(spline, length * static_cast<double>(i) / static_cast<double>(samples)));
    }
    const std::vector<Frame> frames = Needed(looked);

    Strip(frames, -0.5f * BedWidth, 0.5f * BedWidth, BedHeight, Bed, out);
    const auto sleepers = static_cast<std::size_t>(std::floor(length / SleeperSpacing));
    for (std::size_t i = 0; i < sleepers; ++i) {
        const double at = length * static_cast<double>(i) / static_cast<double>(sleepers);
        const Frame frame = FrameAt(spline, at);
        const Vector3 along = spline.TangentAt(at) * (0.5f * SleeperWidth);
        const Vector3 across = frame.side * (0.5f * SleeperLength);
        const Vector3 centre = frame.point + Vector3{0.0f, SleeperHeight, 0.0f};
        const RibbonVertex a{centre - across - along, Sleeper}, b{centre + across - along, Sleeper};
        const RibbonVertex c{centre + across + along, Sleeper}, d{centre - across + along, Sleeper};
        out.insert(out.end(), {a, b, c, a, c, d});
    }
    for (const float side : {-0.5f * RailGauge, 0.5f * RailGauge}) {
        Strip(frames, side - 0.5f * RailWidth, side + 0.5f * RailWidth, RailHeight, Rail, out);
    }
    return out;
}

}  // namespace corvalen::platform

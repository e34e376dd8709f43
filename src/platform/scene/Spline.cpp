// The loop's Hermite segments, its arc-length table, and the lookups that walk them.
// A lookup finds its sample from the stretch it falls in, interpolates the curve parameter, then evaluates there.
#include "platform/scene/Spline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace corvalen::platform {

namespace {

// Knot spacing between two points: the square root of their distance (centripetal). Points closer than a
// float can tell apart still get a spacing, so nothing divides by zero.
float KnotInterval(Vector3 from, Vector3 to) {
    const float interval = std::sqrt(Vector3::Distance(from, to));
    return interval > 1e-6f ? interval : 1e-6f;
}

// a - b, rounded, and whether that was exact: the two-sum's error term is the rounding error itself.
bool ExactDifference(double a, double b, double& difference) {
    const double minus = -b;
    difference = a + minus;
    const double bPart = difference - a;
    const double aPart = difference - bPart;
    return (a - aPart) + (minus - bPart) == 0.0;
}

}  // namespace

void Spline::SetPoints(std::vector<Vector3> points) {
    points_.clear();
    for (const Vector3& point : points) {
        if (points_.empty() || points_.back() != point) {
            points_.push_back(point);
        }
    }
    while (points_.size() > 1 && points_.back() == points_.front()) {
        points_.pop_back();
    }

    segments_.clear();
    table_.clear();
    stretches_.clear();
    stretch_ = 0.0;
    perStretch_ = 0.0;
    length_ = 0.0;
    lengthHigh_ = 0.0;
    lengthLow_ = 0.0;
    perLength_ = 0.0;
    const std::size_t count = points_.size();
    if (count < 2) {
        return;
    }

    // The curve's derivative at each control point with respect to the knot parameter; a segment scales
    // it by its own knot interval, so neighbouring segments meet with the same direction.
    std::vector<Vector3> velocity(count);
    for (std::size_t j = 0; j < count; ++j) {
        const Vector3 previous = points_[(j + count - 1) % count];
        const Vector3 current = points_[j];
        const Vector3 next = points_[(j + 1) % count];
        const float before = KnotInterval(previous, current);
        const float after = KnotInterval(current, next);
        velocity[j] = (current - previous) / before - (next - previous) / (before + after) + (next - current) / after;
    }
    segments_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t j = (i + 1) % count;
        const float interval = KnotInterval(points_[i], points_[j]);
        segments_.push_back({points_[i], points_[j], velocity[i] * interval, velocity[j] * interval});
    }

    table_.reserve(count * SamplesPerSegment + 1);
    table_.push_back(0.0);
    double total = 0.0;
    for (const Segment& segment : segments_) {
        Vector3 previous = segment.p1;
        for (int s = 1; s <= SamplesPerSegment; ++s) {
            const Vector3 point = Evaluate(segment, static_cast<float>(s) / static_cast<float>(SamplesPerSegment));
            total += static_cast<double>(Vector3::Distance(previous, point));
            table_.push_back(total);
            previous = point;
        }
    }
    length_ = total;
    if (length_ >= 1e-100 && std::isfinite(length_)) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &length_, sizeof bits);
        bits &= ~((std::uint64_t{1} << LowLengthBits) - 1);
        std::memcpy(&lengthHigh_, &bits, sizeof bits);
        lengthLow_ = length_ - lengthHigh_;
        perLength_ = 1.0 / length_;
    }
    const std::size_t samples = table_.size() - 1;
    if (length_ > 0.0) {
        stretch_ = length_ / static_cast<double>(samples);
        perStretch_ = 1.0 / stretch_;
        stretches_.resize(samples);
        std::size_t sample = 0;
        for (std::size_t k = 0; k < samples; ++k) {
            const double start = static_cast<double>(k) * stretch_;
            while (sample + 1 < samples && table_[sample + 1] <= start) {
                ++sample;
            }
            stretches_[k] = static_cast<std::uint32_t>(sample);
        }
    }
}

double Spline::Wrap(double distance) const {
    if (!(length_ > 0.0) || !std::isfinite(distance)) {
        return 0.0;
    }
    if (distance >= 0.0 && distance < length_) {
        return distance;  // within the first lap: its own remainder, as fmod gives it
    }
    // A rider some laps on: n laps taken off as n x the length's two parts, each product exact (n < 2^21), and each
    // difference checked to be exact, is x - n L itself; when that lies on the lap, n was the floor of x / L and
    // it is fmod's remainder to the bit. Anything else (a guess off by a lap, a rounded difference) asks fmod.
    if (distance > 0.0 && distance * perLength_ < MostExactLaps) {
        const double laps = static_cast<double>(static_cast<std::int64_t>(distance * perLength_));
        double rest = 0.0;
        double wrapped = 0.0;
        if (laps >= 1.0 && ExactDifference(distance, laps * lengthHigh_, rest) &&
            ExactDifference(rest, laps * lengthLow_, wrapped) && wrapped >= 0.0 && wrapped < length_) {
            return wrapped;
        }
    }
    double wrapped = std::fmod(distance, length_);
    if (wrapped < 0.0) {
        wrapped += length_;
    }
    // A tiny negative remainder plus the length can round up to the length itself: that is the start.
    return wrapped < length_ ? wrapped : 0.0;
}

double Spline::DistanceOfPoint(std::size_t index) const {
    if (segments_.empty()) {
        return 0.0;
    }
    return table_[(index % segments_.size()) * SamplesPerSegment];
}

Vector3 Spline::PointAt(double distance) const {
    if (segments_.empty()) {
        return points_.empty() ? Vector3::Zero() : points_.front();
    }
    std::size_t segment = 0;
    float u = 0.0f;
    Locate(Wrap(distance), segment, u);
    return Evaluate(segments_[segment], u);
}

Vector3 Spline::TangentAt(double distance) const {
    if (segments_.empty()) {
        return Vector3::Forward();
    }
    std::size_t segment = 0;
    float u = 0.0f;
    Locate(Wrap(distance), segment, u);
    return Tangent(segments_[segment], u);
}

void Spline::Sample(double distance, Vector3& point, Vector3& tangent) const {
    if (segments_.empty()) {
        point = PointAt(distance);
        tangent = TangentAt(distance);
        return;
    }
    std::size_t segment = 0;
    float u = 0.0f;
    Locate(Wrap(distance), segment, u);
    point = Evaluate(segments_[segment], u);
    tangent = Tangent(segments_[segment], u);
}

Vector3 Spline::Tangent(const Segment& segment, float u) {
    const Vector3 derivative = Derivative(segment, u);
    // Only a there-and-back line stops dead at its ends; it heads along its chord there.
    if (derivative.SqrMagnitude() > 1e-12f) {
        return derivative.Normalized();
    }
    return (segment.p2 - segment.p1).Normalized();
}

void Spline::Locate(double distance, std::size_t& segment, float& u) const {
    const std::size_t samples = table_.size() - 1;
    // The last sample at or before distance (the first when none is), as a search of the whole table finds it.
    std::size_t sample = 0;
    if (!stretches_.empty() && distance >= 0.0) {
        // Where the walk starts: a multiplication, not a division, since the steps below find the sample exactly
        // from any stretch near it.
        const double at = distance * perStretch_;
        const std::size_t k = at < static_cast<double>(samples) ? static_cast<std::size_t>(at) : samples - 1;
        sample = stretches_[k];
        // The stretch's start is rounded, so it may lie a hair past distance: step back, then forward.
        while (sample > 0 && table_[sample] > distance) {
            --sample;
        }
        while (sample + 1 < table_.size() && table_[sample + 1] <= distance) {
            ++sample;
        }
    } else {
        const auto above = std::upper_bound(table_.begin(), table_.end(), distance);
        sample = above == table_.begin() ? 0 : static_cast<std::size_t>(above - table_.begin()) - 1;
    }
    if (sample >= samples) {
        sample = samples - 1;
    }
    const double span = table_[sample + 1] - table_[sample];
    const float fraction = span > 0.0 ? static_cast<float>((distance - table_[sample]) / span) : 0.0f;
    segment = sample / SamplesPerSegment;
    const int step = static_cast<int>(sample % SamplesPerSegment);
    // Written like the table's own sample parameters, so a distance in the table lands on its sample exactly.
    u = (static_cast<float>(step) + fraction) / static_cast<float>(SamplesPerSegment);
}

Vector3 Spline::Evaluate(const Segment& segment, float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h01 = -2.0f * u3 + 3.0f * u2;
    const float h11 = u3 - u2;
    return segment.p1 * h00 + segment.m1 * h10 + segment.p2 * h01 + segment.m2 * h11;
}

Vector3 Spline::Derivative(const Segment& segment, float u) {
    const float u2 = u * u;
    const float d00 = 6.0f * u2 - 6.0f * u;
    const float d10 = 3.0f * u2 - 4.0f * u + 1.0f;
    const float d01 = -6.0f * u2 + 6.0f * u;
    const float d11 = 3.0f * u2 - 2.0f * u;
    return segment.p1 * d00 + segment.m1 * d10 + segment.p2 * d01 + segment.m2 * d11;
}

}  // namespace corvalen::platform

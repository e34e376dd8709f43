// Round shapes are all turned about the y axis from a profile (sphere, cylinder, cone, capsule, torus); the box and
// the plane are written out face by face.
#include "platform/gles/MeshGeometry.h"

#include <cmath>
#include <utility>

namespace corvalen::platform {

namespace {

constexpr float Pi = 3.14159265358979f;
// The squared cross product under which a triangle is taken for a sliver: a pole's corners lie a rounding error off
// the axis, and the smallest real triangle (by a sphere's pole) is some 10^-6.
constexpr float MinimumFacing = 1e-10f;

// One point of a profile: its distance from the axis, its height, and its normal in the same half-plane.
struct ProfilePoint {
    float radius;
    float y;
    float normalOut;
    float normalUp;
};

void Turn(const std::vector<ProfilePoint>& profile, std::vector<MeshVertex>& out) {
    auto at = [](const ProfilePoint& p, int segment) {
        const float angle = 2.0f * Pi * static_cast<float>(segment) / MeshGeometry::Segments;
        const float c = std::cos(angle), s = std::sin(angle);
        return MeshVertex{{p.radius * c, p.y, p.radius * s},
                          Vector3{p.normalOut * c, p.normalUp, p.normalOut * s}.Normalized()};
    };
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        for (int j = 0; j < MeshGeometry::Segments; ++j) {
            const MeshVertex a = at(profile[k], j), b = at(profile[k], j + 1);
            const MeshVertex c = at(profile[k + 1], j), d = at(profile[k + 1], j + 1);
            out.insert(out.end(), {a, c, b, b, c, d});
        }
    }
}

// A circle's arc in the profile plane about (centreRadius, centreY), from one angle to another (radians, 0 pointing
// away from the axis).
void Arc(std::vector<ProfilePoint>& profile, float centreRadius, float centreY, float radius, float from, float to,
         int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const float c = std::cos(angle), s = std::sin(angle);
        profile.push_back({centreRadius + radius * c, centreY + radius * s, c, s});
    }
}

void Disc(float y, bool up, std::vector<MeshVertex>& out) {
    const float n = up ? 1.0f : -1.0f;
    Turn(up ? std::vector<ProfilePoint>{{0.0f, y, 0.0f, n}, {0.5f, y, 0.0f, n}}
            : std::vector<ProfilePoint>{{0.5f, y, 0.0f, n}, {0.0f, y, 0.0f, n}},
         out);
}

void Quad(Vector3 centre, Vector3 u, Vector3 v, std::vector<MeshVertex>& out) {
    const Vector3 normal = Vector3::Cross(u, v).Normalized();
    const MeshVertex a{centre - u - v, normal}, b{centre + u - v, normal};
    const MeshVertex c{centre + u + v, normal}, d{centre - u + v, normal};
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

std::vector<MeshVertex> MeshGeometry::Build(MeshShape shape) {
    std::vector<MeshVertex> out;
    const float h = 0.5f;
    switch (shape) {
        case MeshShape::Box:
            // u × v points out of each face.
            Quad({h, 0, 0}, {0, h, 0}, {0, 0, h}, out);
            Quad({-h, 0, 0}, {0, 0, h}, {0, h, 0}, out);
            Quad({0, h, 0}, {0, 0, h}, {h, 0, 0}, out);
            Quad({0, -h, 0}, {h, 0, 0}, {0, 0, h}, out);
            Quad({0, 0, h}, {h, 0, 0}, {0, h, 0}, out);
            Quad({0, 0, -h}, {0, h, 0}, {h, 0, 0}, out);
            break;
        case MeshShape::Plane: {
            const float cell = 1.0f / PlaneCells, half = 0.5f * cell;
            for (int row = 0; row < PlaneCells; ++row) {
                for (int column = 0; column < PlaneCells; ++column) {
                    const Vector3 centre{-h + (static_cast<float>(column) + 0.5f) * cell, 0.0f,
                                         -h + (static_cast<float>(row) + 0.5f) * cell};
                    Quad(centre, {0, 0, half}, {half, 0, 0}, out);
                }
            }
            break;
        }
        case MeshShape::Sphere: {
            std::vector<ProfilePoint> profile;
            Arc(profile, 0.0f, 0.0f, 0.5f, -0.5f * Pi, 0.5f * Pi, Segments / 2);
            Turn(profile, out);
            break;
        }
        case MeshShape::Cylinder:
            Turn({{0.5f, -h, 1.0f, 0.0f}, {0.5f, h, 1.0f, 0.0f}}, out);
            Disc(h, true, out);
            Disc(-h, false, out);
            break;
        case MeshShape::Cone: {
            // The side's normal leans up by the slope: out 1 (the height), up 0.5 (the base radius).
            const float out1 = 1.0f / std::sqrt(1.25f), up1 = 0.5f / std::sqrt(1.25f);
            Turn({{0.5f, -h, out1, up1}, {0.0f, h, out1, up1}}, out);
            Disc(-h, false, out);
            break;
        }
        case MeshShape::Capsule: {
            std::vector<ProfilePoint> profile;
            Arc(profile, 0.0f, -0.25f, 0.25f, -0.5f * Pi, 0.0f, Segments / 4);
            Arc(profile, 0.0f, 0.25f, 0.25f, 0.0f, 0.5f * Pi, Segments / 4);
            Turn(profile, out);
            break;
        }
        case MeshShape::Torus: {
            std::vector<ProfilePoint> profile;
            Arc(profile, 0.375f, 0.0f, 0.125f, -Pi, Pi, Segments / 2);
            Turn(profile, out);
            break;
        }
    }
    // Every triangle's corners run so that Cross(b - a, c - a) points the way its normals do (clockwise seen from
    // outside, the frame being left-handed), whichever way the profile ran, so the renderer can leave out the far
    // side of a closed shape. A profile point on the axis (a pole, an apex, a disc's centre) makes one triangle of
    // each of its quads a sliver of no area, which would cost as much as a seen one to set up: those are left out.
    std::vector<MeshVertex> kept;
    kept.reserve(out.size());
    for (std::size_t i = 0; i + 2 < out.size(); i += 3) {
        MeshVertex a = out[i], b = out[i + 1], c = out[i + 2];
        const Vector3 facing = Vector3::Cross(b.position - a.position, c.position - a.position);
        if (facing.SqrMagnitude() < MinimumFacing) {
            continue;
        }
        if (Vector3::Dot(facing, a.normal + b.normal + c.normal) < 0.0f) {
            std::swap(b, c);
        }
        kept.insert(kept.end(), {a, b, c});
    }
    return kept;
}

}  // namespace corvalen::platform

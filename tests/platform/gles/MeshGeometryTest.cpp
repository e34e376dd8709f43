// The unit shapes: whole triangles, inside the unit cube and reaching its faces where the shape does, with
// outward unit normals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/gles/MeshGeometry.h"

namespace corvalen::platform {
namespace {

struct ShapeCase {
    MeshShape shape;
    const char* name;
    Vector3 extent;  // the largest |x|, |y|, |z| the shape reaches
};

const ShapeCase Shapes[] = {
    {MeshShape::Box, "Box", {0.5f, 0.5f, 0.5f}},           {MeshShape::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}},
    {MeshShape::Cylinder, "Cylinder", {0.5f, 0.5f, 0.5f}}, {MeshShape::Cone, "Cone", {0.5f, 0.5f, 0.5f}},
    {MeshShape::Capsule, "Capsule", {0.25f, 0.5f, 0.25f}}, {MeshShape::Plane, "Plane", {0.5f, 0.0f, 0.5f}},
    {MeshShape::Torus, "Torus", {0.5f, 0.125f, 0.5f}},
};

// The point a surface point's normal must lead away from.
Vector3 InnerPoint(MeshShape shape, Vector3 p) {
    switch (shape) {
        case MeshShape::Torus: {
            // The middle of the tube under the point.
            const float along = std::sqrt(p.x * p.x + p.z * p.z);
            return along > 0.0f ? Vector3{p.x / along * 0.375f, 0.0f, p.z / along * 0.375f} : Vector3{};
        }
        case MeshShape::Capsule:
            return {0.0f, std::fmax(-0.25f, std::fmin(0.25f, p.y)), 0.0f};
        case MeshShape::Plane:
            return {p.x, -1.0f, p.z};  // facing up
        default:
            return {};
    }
}

TEST(MeshGeometryTest, EveryShapeFillsItsPartOfTheUnitCubeWithOutwardNormals) {
    for (const ShapeCase& c : Shapes) {
        const auto vertices = MeshGeometry::Build(c.shape);
        ASSERT_FALSE(vertices.empty()) << c.name;
        EXPECT_EQ(vertices.size() % 3, 0u) << c.name;
        Vector3 reach;
        for (const MeshVertex& v : vertices) {
            for (int axis = 0; axis < 3; ++axis) {
                reach[axis] = std::fmax(reach[axis], std::fabs(v.position[axis]));
            }
            EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-4f) << c.name;
            EXPECT_GE(Vector3::Dot(v.normal, v.position - InnerPoint(c.shape, v.position)), -1e-4f) << c.name;
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(reach[axis], c.extent[axis], 1e-4f) << c.name << " axis " << axis;
        }
    }
}

TEST(MeshGeometryTest, EveryTriangleHasAnAreaAndWindsTheWayItsSurfaceFaces) {
    // The renderer culls the far side of closed shapes by their winding: one wrong triangle is a hole.
    for (const ShapeCase& c : Shapes) {
        const auto vertices = MeshGeometry::Build(c.shape);
        // A sliver of no area (where a profile meets the axis) shows nothing and costs as much as a seen triangle.
        int wrong = 0, slivers = 0;
        for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
            const Vector3 a = vertices[i].position, b = vertices[i + 1].position, d = vertices[i + 2].position;
            const Vector3 facing = Vector3::Cross(b - a, d - a);
            const Vector3 centre = (a + b + d) * (1.0f / 3.0f);
            if (facing.SqrMagnitude() < 1e-10f) {
                ++slivers;
            } else if (Vector3::Dot(facing, centre - InnerPoint(c.shape, centre)) < 0.0f) {
                ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << c.name;
        EXPECT_EQ(slivers, 0) << c.name;
    }
}

TEST(MeshGeometryTest, TheConeNarrowsToItsApexAtTheTop) {
    float topRadius = 0.0f, bottomRadius = 0.0f;
    for (const MeshVertex& v : MeshGeometry::Build(MeshShape::Cone)) {
        const float radius = std::sqrt(v.position.x * v.position.x + v.position.z * v.position.z);
        if (v.position.y > 0.0f) {
            topRadius = std::fmax(topRadius, radius);
        } else {
            bottomRadius = std::fmax(bottomRadius, radius);
        }
    }
    EXPECT_NEAR(topRadius, 0.0f, 1e-5f);
    EXPECT_NEAR(bottomRadius, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace corvalen::platform

// The triangles of each unit shape a mesh renderer can ask for, made once on the CPU and uploaded by the renderer.
// Every shape fills the cube from -0.5 to 0.5 as MeshRenderer.h describes, with outward unit normals.
#pragma once

#include <vector>

#include "platform/scene/MeshRenderer.h"
#include "platform/math/Vector3.h"

namespace corvalen::platform {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

class MeshGeometry {
public:
    // Around-the-axis divisions of round shapes.
    static constexpr int Segments = 32;
    // A plane is a grid of this many squares a side: the renderer works its light and haze out at the corners, and
    // a ground reaching to the horizon needs corners across it for the haze to deepen smoothly.
    static constexpr int PlaneCells = 8;

    // A triangle list: every three vertices make one triangle, clockwise seen from outside (the frame is
    // left-handed: Cross(b - a, c - a) points out).
    static std::vector<MeshVertex> Build(MeshShape shape);
};

}  // namespace corvalen::platform

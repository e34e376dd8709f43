// A solid primitive drawn at its object: which shape, its colour, and its size and offset on the object.
// Only data: a renderer reads it from the drawn list; headless runs never draw it.
#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace corvalen::platform {

class Engine;

// Every unit shape fills the cube from -0.5 to 0.5 on each axis, its axis (where it has one) along y:
// Box the cube itself; Sphere a diameter of 1; Cylinder and Cone a base of diameter 1, the cone's apex at
// +y; Capsule a diameter of 1/2 with rounded ends, 1 tall overall; Plane a square in x and z facing +y, with
// no thickness; Torus a ring in x and z, 1 across, its tube 1/4 across.
enum class MeshShape { Box, Sphere, Cylinder, Capsule, Plane, Cone, Torus };

class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    Color color = Color::White();
    // The unit shape's scale and centre in the object's local space.
    Vector3 size = Vector3::One();
    Vector3 offset = Vector3::Zero();

    // Drawn while enabled on an object that is active in the hierarchy (and not destroyed).
    bool IsDrawn() const { return IsActiveAndEnabled(); }
    // Takes the unit shape to world space: the object's placement after the offset and size.
    Matrix4x4 ShapeToWorld() const;

    // The engine's drawn renderers, in creation order.
    static std::vector<const MeshRenderer*> Drawn(const Engine& engine);
};

}  // namespace corvalen::platform

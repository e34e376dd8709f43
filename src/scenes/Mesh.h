// A solid shape on a scene object with its look, in one call: how the scene builders dress every object they make
// (ground, trees, buildings, cars), so a shape and its colour, size and offset are set alike everywhere.
#pragma once

#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/MeshRenderer.h"

namespace corvalen {

platform::MeshRenderer& Mesh(platform::SceneObject& object, platform::MeshShape shape, platform::Color color,
                             platform::Vector3 size = platform::Vector3::One(),
                             platform::Vector3 offset = platform::Vector3::Zero());

}  // namespace corvalen

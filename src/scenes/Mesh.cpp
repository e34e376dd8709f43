// The scene builders' shapes, each added with its whole look at once.
#include "scenes/Mesh.h"

namespace corvalen {

platform::MeshRenderer& Mesh(platform::SceneObject& object, platform::MeshShape shape, platform::Color color,
                             platform::Vector3 size, platform::Vector3 offset) {
    auto& mesh = object.AddComponent<platform::MeshRenderer>();
    mesh.shape = shape;
    mesh.color = color;
    mesh.size = size;
    mesh.offset = offset;
    return mesh;
}

}  // namespace corvalen

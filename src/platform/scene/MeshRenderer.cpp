// The placement a renderer draws a primitive with, and the list of primitives it draws.
// The offset is applied before the object's own scale, so it moves with the object as a child would.
#include "platform/scene/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace corvalen::platform {

Matrix4x4 MeshRenderer::ShapeToWorld() const {
    return Object().LocalToWorld() * Matrix4x4::Translate(offset) * Matrix4x4::Scale(size);
}

std::vector<const MeshRenderer*> MeshRenderer::Drawn(const Engine& engine) {
    std::vector<const MeshRenderer*> drawn;
    for (const MeshRenderer* renderer : engine.FindComponents<MeshRenderer>()) {
        if (renderer->IsDrawn()) {
            drawn.push_back(renderer);
        }
    }
    return drawn;
}

}  // namespace corvalen::platform

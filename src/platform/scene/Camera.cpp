// Camera matrices and the conversions between world points, screen points and rays.
// Projection goes through the same matrices a renderer uses, so what is tapped is what is drawn there.
#include "platform/scene/Camera.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/math/FloatMath.h"

namespace corvalen::platform {

namespace {

constexpr float Deg2Rad = 3.14159265f / 180.0f;

// The engine's created cameras in creation order, so the main camera is found among a few cameras rather than
// by a search through every component (a fare label asks for it).
struct CreatedCameras {
    std::vector<Camera*> cameras;
};

std::vector<Camera*>& CamerasOf(Engine& engine) {
    CreatedCameras* found = engine.FindService<CreatedCameras>();
    if (found == nullptr) {
        found = &engine.AddService(std::make_shared<CreatedCameras>());
    }
    return found->cameras;
}

}  // namespace

void Camera::OnCreated() {
    std::vector<Camera*>& cameras = CamerasOf(GetEngine());
    const auto later =
        std::upper_bound(cameras.begin(), cameras.end(), CreationOrder(),
                         [](std::uint64_t order, const Camera* c) { return order < c->CreationOrder(); });
    cameras.insert(later, this);
}

void Camera::OnDestroyed() {
    std::vector<Camera*>& cameras = CamerasOf(GetEngine());
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

float Camera::Aspect() const {
    const Screen& screen = GetEngine().GetScreen();
    return static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
}

float Camera::Focal() const { return 1.0f / FloatMath::Tan(fieldOfView * Deg2Rad * 0.5f); }

// The inverse of a rotation and a move is the transposed rotation after moving back: exact where a general
// inverse would round.
Matrix4x4 Camera::ViewMatrix() const {
    const SceneObject& object = Object();
    const Matrix4x4 rotation = Matrix4x4::Rotate(object.Rotation());
    const Vector3 eye = object.Position();
    Matrix4x4 view = Matrix4x4::Identity();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            view(row, column) = rotation(column, row);
        }
        view(row, 3) = -(rotation(0, row) * eye.x + rotation(1, row) * eye.y + rotation(2, row) * eye.z);
    }
    return view;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 view = ViewMatrix().MultiplyPoint3x4(world);
    const Vector3 device = ProjectionMatrix().MultiplyPoint(view);
    const Screen& screen = GetEngine().GetScreen();
    return {(device.x + 1.0f) * 0.5f * static_cast<float>(screen.Width()),
            (device.y + 1.0f) * 0.5f * static_cast<float>(screen.Height()), view.z};
}

Vector3 Camera::ViewDirection(Vector2 point) const {
    const Screen& screen = GetEngine().GetScreen();
    const float deviceX = point.x / static_cast<float>(screen.Width()) * 2.0f - 1.0f;
    const float deviceY = point.y / static_cast<float>(screen.Height()) * 2.0f - 1.0f;
    const float focal = Focal();
    return {deviceX * Aspect() / focal, deviceY / focal, 1.0f};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const SceneObject& object = Object();
    return object.Position() + object.Rotation() * (ViewDirection({screen.x, screen.y}) * screen.z);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const SceneObject& object = Object();
    const Vector3 direction = object.Rotation() * ViewDirection(screen);
    return {object.Position() + direction * nearClipPlane, direction.Normalized()};
}

Camera* Camera::Main(Engine& engine) {
    for (Camera* camera : CamerasOf(engine)) {
        if (camera->IsActiveAndEnabled() && camera->Object().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

}  // namespace corvalen::platform

// A perspective camera: projection of world points onto the screen and rays from screen points into the world.
// It looks along its object's forward axis (+z) with its object's up; the object's scale does not affect it.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace corvalen::platform {

class Engine;

// Screen points are in pixels of the engine's screen with the origin at the bottom-left corner; the aspect
// ratio is the screen's width over its height, read at each call so a resized window is followed at once.
class Camera : public Component {
public:
    // Vertical field of view in degrees, and the distances of the clip planes in front of the camera.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    float Aspect() const;

    // World to camera space: the camera at the origin looking along +z with its up along +y.
    Matrix4x4 ViewMatrix() const;
    // Camera space to clip space (see Matrix4x4::Perspective).
    Matrix4x4 ProjectionMatrix() const;

    // x and y in screen pixels; z the depth in front of the camera in world units, measured along its forward.
    // A point behind the camera has a negative z and mirrored x and y; one in its plane has no projection
    // and comes back with the view-space x and y as they are.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The world point at depth screen.z in front of the camera under the screen point (x, y).
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The ray from the near clip plane through the screen point, with a unit direction, so what lies between
    // the camera and its near plane is not met.
    Ray ScreenPointToRay(Vector2 screen) const;

    // The first enabled camera, in creation order, on an active object tagged "MainCamera"; nullptr if none.
    static Camera* Main(Engine& engine);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    // The camera-space direction, with z = 1, under a screen point.
    Vector3 ViewDirection(Vector2 screen) const;
    float Focal() const;
};

}  // namespace corvalen::platform

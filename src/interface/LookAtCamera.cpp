// Facing the camera: forward at its position, world up as the up hint.
#include "interface/LookAtCamera.h"

#include "platform/core/Engine.h"

namespace corvalen {

void LookAtCamera::OnFirstFrame() {
    if (lookAtCamera == nullptr) {
        lookAtCamera = platform::Camera::Main(GetEngine());
    }
    if (lookOnlyOnAwake) {
        LookCam();
    }
}

void LookAtCamera::OnFrame() {
    if (!lookOnlyOnAwake) {
        LookCam();
    }
}

void LookAtCamera::LookCam() {
    if (lookAtCamera == nullptr || lookAtCamera->IsDestroyed()) {
        return;
    }
    const platform::Vector3 toward = lookAtCamera->Object().Position() - Object().Position();
    Object().SetRotation(platform::Quaternion::LookRotation(toward, platform::Vector3::Up()));
}

}  // namespace corvalen

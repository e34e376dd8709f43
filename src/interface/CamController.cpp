// Camera cycling: exactly one camera object of the list is active after each change.
#include "interface/CamController.h"

#include <string>

#include "interface/SoundController.h"
#include "interface/UiController.h"
#include "platform/core/SceneObject.h"

namespace corvalen {

// Steps camPos through allCameraViewed and hands the chosen camera to UiController as
// curActiveCamera. The first frame publishes the front camera whatever camPos holds, and switches
// no object and sets no label; CamChange does both.
void CamController::OnFirstFrame() {
    if (!allCameraViewed.empty() && UiController::Instance != nullptr) {
        UiController::Instance->curActiveCamera = allCameraViewed.front();
    }
}

void CamController::CamChange() {
    if (allCameraViewed.empty()) {
        return;
    }
    if (SoundController::Instance != nullptr) {
        SoundController::Instance->Play(SoundType::CameraClick);
    }
    camPos += 1;
    // With three cameras, camPos 2 steps to 3 and wraps to 0. The negative test matters because
    // camPos is public and indexes the list below.
    if (camPos >= static_cast<int>(allCameraViewed.size()) || camPos < 0) {
        camPos = 0;
    }
    for (platform::Camera* camera : allCameraViewed) {
        if (camera != nullptr) {
            camera->Object().SetActive(false);
        }
    }
    platform::Camera* current = allCameraViewed[static_cast<std::size_t>(camPos)];
    if (current != nullptr) {
        current->Object().SetActive(true);
    }
    if (UiController::Instance != nullptr) {
        UiController::Instance->curActiveCamera = current;
    }
    // The label counts from one, so camPos 0 shows "1".
    if (CurCameraIdLabel != nullptr) {
        CurCameraIdLabel->SetText(std::to_string(camPos + 1));
    }
}

}  // namespace corvalen

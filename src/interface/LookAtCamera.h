// Keeps an object turned towards a camera (the main one unless told otherwise), every frame or only once.
#pragma once

#include "platform/scene/Camera.h"
#include "platform/core/Component.h"

namespace corvalen {

class LookAtCamera : public platform::Component {
public:
    platform::Camera* lookAtCamera = nullptr;
    bool lookOnlyOnAwake = false;

    void LookCam();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace corvalen

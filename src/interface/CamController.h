// Cycles the view through the scene's cameras and shows the number of the active one.
#pragma once

#include <vector>

#include "platform/scene/Camera.h"
#include "platform/core/Component.h"
#include "platform/ui/TextLabel.h"

namespace corvalen {

class CamController : public platform::Component {
public:
    std::vector<platform::Camera*> allCameraViewed;
    int camPos = 0;
    platform::TextLabel* CurCameraIdLabel = nullptr;

    void CamChange();

protected:
    void OnFirstFrame() override;
};

}  // namespace corvalen

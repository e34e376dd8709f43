// Fits a camera's field of view to the screen's shape. On a portrait screen (and a square one) the camera keeps
// the field of view the scene gave it, so the framing designed for a phone held upright stays exactly as it is.
// On a landscape screen the display's top bar and upgrade panels take a larger share of the height, so the
// vertical field of view widens, never narrows, just enough that every point the scene asks to keep in view
// (the loop, the train) lies in the band between them, and inside the screen's width.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Camera.h"

namespace corvalen {

class CameraFit : public platform::Component {
public:
    // The widest field of view it may give, in degrees.
    static constexpr float WidestFieldOfView = 100.0f;

    platform::Camera* camera = nullptr;
    // World points that stay in view, and objects whose positions do (read each frame).
    std::vector<platform::Vector3> keepInView;
    std::vector<const platform::SceneObject*> followInView;
    // The share of a landscape screen's height the display covers at most, at the top and at the bottom.
    float coveredTop = 0.16f;
    float coveredBottom = 0.31f;
    // Room left around the farthest point, as a share of the band.
    float margin = 0.04f;

    // The field of view the scene set, kept for portrait screens; taken from the camera when created.
    float PortraitFieldOfView() const { return portraitFieldOfView_; }
    // The field of view the screen's shape asks for now.
    float FittedFieldOfView() const;
    // Sets the camera's field of view to it.
    void Fit();

protected:
    void OnCreated() override;
    void OnEnabled() override { Fit(); }
    void OnFrame() override { Fit(); }

private:
    float portraitFieldOfView_ = 60.0f;
};

}  // namespace corvalen

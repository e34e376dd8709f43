// In camera space a point (x, y, z) shows at (x / z, y / z) over the tangent of half the field of view (x also
// over the aspect), so the smallest field of view that keeps a point inside the band is read off directly.
#include "interface/CameraFit.h"

#include <algorithm>
#include <cmath>

namespace corvalen {

namespace {

constexpr float DegreesPerRadian = 57.2957795f;

}  // namespace

void CameraFit::OnCreated() {
    if (camera != nullptr) {
        portraitFieldOfView_ = camera->fieldOfView;
    }
}

float CameraFit::FittedFieldOfView() const {
    if (camera == nullptr) {
        return portraitFieldOfView_;
    }
    const float aspect = camera->Aspect();
    if (!(aspect > 1.0f)) {
        return portraitFieldOfView_;
    }
    // The band's edges in the projection's units (-1 to 1 from the bottom of the screen to its top).
    const float top = (1.0f - 2.0f * coveredTop) * (1.0f - margin);
    const float bottom = (1.0f - 2.0f * coveredBottom) * (1.0f - margin);
    const float side = aspect * (1.0f - margin);
    const platform::Matrix4x4 view = camera->ViewMatrix();
    float needed = std::tan(portraitFieldOfView_ * 0.5f / DegreesPerRadian);
    const auto keep = [&](platform::Vector3 world) {
        const platform::Vector3 p = view.MultiplyPoint3x4(world);
        if (!(p.z > 0.0f)) {
            return;
        }
        const float up = p.y / p.z;
        needed = std::max(needed, up > 0.0f ? up / top : -up / bottom);
        needed = std::max(needed, std::fabs(p.x / p.z) / side);
    };
    for (const platform::Vector3& point : keepInView) {
        keep(point);
    }
    for (const platform::SceneObject* object : followInView) {
        if (object != nullptr) {
            keep(object->Position());
        }
    }
    return std::min(WidestFieldOfView, 2.0f * std::atan(needed) * DegreesPerRadian);
}

void CameraFit::Fit() {
    if (camera != nullptr) {
        camera->fieldOfView = FittedFieldOfView();
    }
}

}  // namespace corvalen

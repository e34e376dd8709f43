// Cameras: where world points land on the screen and at what depth, the frustum's edges, screen-point rays
// that project back onto their screen point, the matrices a renderer takes, and which camera is the main one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/scene/Camera.h"
#include "support/EngineFixture.h"
#include "support/ExpectNear.h"

namespace corvalen::testing {
namespace {

using platform::Camera;
using platform::Matrix4x4;
using platform::Quaternion;
using platform::Ray;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

// Each test checks the camera against expected values worked out separately from the eye's
// position and rotated axes. The shared camera stands off the origin, is turned about all three
// axes and is unevenly scaled, so a swapped axis, flipped sign or leaked scale changes the
// results. Expected pixels rest on the fixture's 1080 by 1920 screen unless a test resizes it.
constexpr float Deg2Rad = 3.14159265f / 180.0f;

class CameraTest : public EngineFixture {
protected:
    CameraTest() : eye(engine.CreateObject("Eye")), camera(eye.AddComponent<Camera>()) {
        eye.SetPosition({3, 4, -10});
        eye.SetRotation(Quaternion::Euler(20, 30, 10));
        eye.SetLocalScale({2, 0.5f, 3});  // a camera's object scale changes nothing
    }

    // These three rotate unit axes without applying the object's scale, so Forward() * 7 is
    // exactly seven world units.
    Vector3 Forward() const { return eye.Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return eye.Rotation() * Vector3::Right(); }
    Vector3 Up() const { return eye.Rotation() * Vector3::Up(); }

    // Must stay declared before camera: members are initialised in declaration order, and camera
    // is a component added to eye.
    SceneObject& eye;
    Camera& camera;
};

TEST_F(CameraTest, TheScreenCentreLiesAlongForwardAndDepthIsTheDistanceAlongIt) {
    ExpectNear(camera.WorldToScreenPoint(eye.Position() + Forward() * 7.0f), {540, 960, 7}, 1e-3f);

    // Right and up of the camera are right and up on the screen, whose origin is its bottom-left corner; the
    // depth counts only the distance along forward.
    const Vector3 point = camera.WorldToScreenPoint(eye.Position() + Forward() * 5.0f + Right() * 3.0f + Up() * 1.0f);
    // The point is about 5.92 units from the eye in a straight line (the root of 25 + 9 + 1), yet
    // its depth is 5.
    EXPECT_NEAR(point.z, 5.0f, 1e-4f);
    EXPECT_GT(point.x, 540.0f);
    EXPECT_GT(point.y, 960.0f);
    // Points behind the camera get a negative depth, which is how a caller can tell them from
    // visible ones.
    const Vector3 behind = camera.WorldToScreenPoint(eye.Position() - Forward() * 2.0f);
    EXPECT_NEAR(behind.z, -2.0f, 1e-4f);

    const Ray centre = camera.ScreenPointToRay({540, 960});
    ExpectNear(centre.direction, Forward(), 1e-5f);
    // Rays start on the near plane, not at the eye.
    ExpectNear(centre.origin, eye.Position() + Forward() * camera.nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, TheFieldOfViewAndTheScreensShapeSetTheEdges) {
    struct Case {
        float fieldOfView;
        int width;
        int height;
    };
    for (const Case c : {Case{60, 1080, 1920}, Case{40, 1080, 1920}, Case{60, 1920, 1080}}) {
        SCOPED_TRACE(std::to_string(c.fieldOfView) + " on " + std::to_string(c.width) + "x" + std::to_string(c.height));
        camera.fieldOfView = c.fieldOfView;
        engine.GetScreen().SetSize(c.width, c.height);
        const float depth = 12.0f;
        // The field of view is the full vertical angle, so half of it reaches the top edge: at 60
        // degrees and depth 12 that is 12 * tan(30) = 6.93 units. The width follows from the
        // screen's shape, 3.90 on 1080x1920 and 12.32 on 1920x1080.
        const float halfHeight = depth * std::tan(c.fieldOfView * Deg2Rad * 0.5f);
        const float halfWidth = halfHeight * static_cast<float>(c.width) / static_cast<float>(c.height);
        const Vector3 ahead = eye.Position() + Forward() * depth;
        const auto w = static_cast<float>(c.width);
        const auto h = static_cast<float>(c.height);
        ExpectNear(camera.WorldToScreenPoint(ahead + Up() * halfHeight), {w / 2, h, depth}, 2e-2f);
        ExpectNear(camera.WorldToScreenPoint(ahead - Up() * halfHeight), {w / 2, 0, depth}, 2e-2f);
        ExpectNear(camera.WorldToScreenPoint(ahead + Right() * halfWidth), {w, h / 2, depth}, 2e-2f);
        ExpectNear(camera.WorldToScreenPoint(ahead - Right() * halfWidth - Up() * halfHeight), {0, 0, depth}, 2e-2f);
        EXPECT_NEAR(camera.Aspect(), w / h, 1e-6f);
    }
}

TEST_F(CameraTest, AScreenPointsRayProjectsBackOntoThatPoint) {
    // The last point lies off the screen: conversions must extend past the edges, not clamp to
    // them.
    const Vector2 points[] = {{0, 0}, {1080, 1920}, {100, 1500}, {540, 960}, {1000, 20}, {-200, 2500}};
    for (const Vector2 p : points) {
        const Ray ray = camera.ScreenPointToRay(p);
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-6f);
        EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane, 1e-4f);
        for (const float distance : {1.0f, 25.0f, 400.0f}) {
            SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y) + " at " + std::to_string(distance));
            const Vector3 back = camera.WorldToScreenPoint(ray.GetPoint(distance));
            EXPECT_NEAR(back.x, p.x, 2e-2f);
            EXPECT_NEAR(back.y, p.y, 2e-2f);
            EXPECT_GT(back.z, 0.0f);
            // Takes back.z rather than distance, because depth runs along forward and is shorter
            // than the distance along a slanted ray. The tolerance grows with distance, from 0.001
            // at 1 unit to 0.4 at 400.
            ExpectNear(camera.ScreenToWorldPoint({p.x, p.y, back.z}), ray.GetPoint(distance), 1e-3f * distance);
        }
    }
}

TEST_F(CameraTest, TheMatricesPlaceTheCameraAtTheOriginLookingAlongZ) {
    const Matrix4x4 view = camera.ViewMatrix();
    ExpectNear(view.MultiplyPoint3x4(eye.Position()), {0, 0, 0}, 1e-5f);
    // Ahead is +z in view space, with no sign flip.
    ExpectNear(view.MultiplyPoint3x4(eye.Position() + Forward() * 2.0f), {0, 0, 2}, 1e-5f);
    ExpectNear(view.MultiplyPoint3x4(eye.Position() + Right()), {1, 0, 0}, 1e-5f);
    ExpectNear(view.MultiplyPoint3x4(eye.Position() + Up()), {0, 1, 0}, 1e-5f);

    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 300.0f;
    const Matrix4x4 expected = Matrix4x4::Perspective(60.0f, 1080.0f / 1920.0f, 0.5f, 300.0f);
    const Matrix4x4 projection = camera.ProjectionMatrix();
    for (int i = 0; i < 16; ++i) {
        // Compared exactly, so the camera has to hand Perspective the very same float arguments.
        EXPECT_EQ(projection.m[i], expected.m[i]) << i;
    }
    // Together they carry a world point to the clip-space spot the screen point was read from.
    const Vector3 world{-2, 1, 15};
    // View applies first, then projection. Device x and y run from -1 to 1, so adding 1 and
    // multiplying by half the screen size gives pixels: 0 becomes 540 across.
    const Vector3 device = (projection * view).MultiplyPoint(world);
    const Vector3 screen = camera.WorldToScreenPoint(world);
    EXPECT_NEAR((device.x + 1) * 540, screen.x, 1e-2f);
    EXPECT_NEAR((device.y + 1) * 960, screen.y, 1e-2f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(engine), nullptr);  // the fixture's camera is untagged
    auto make = [this](const std::string& name) -> Camera& {
        SceneObject& object = engine.CreateObject(name);
        object.SetTag("MainCamera");
        return object.AddComponent<Camera>();
    };
    // The two cameras made before First each fail one condition, so the search has to skip both.
    Camera& switchedOff = make("SwitchedOff");
    switchedOff.SetEnabled(false);
    Camera& parked = make("Parked");
    parked.Object().SetActive(false);
    Camera& first = make("First");
    Camera& second = make("Second");
    EXPECT_EQ(Camera::Main(engine), &first);

    first.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(engine), &second);
    switchedOff.SetEnabled(true);
    // Being made earlier outranks Second, even though Second was the main camera until now.
    EXPECT_EQ(Camera::Main(engine), &switchedOff);
    switchedOff.Object().SetTag("Untagged");
    second.SetEnabled(false);
    // Each camera now fails one condition: SwitchedOff its tag, Second its enabled flag, Parked
    // and First their inactive objects.
    EXPECT_EQ(Camera::Main(engine), nullptr);
    parked.Object().SetActive(true);
    EXPECT_EQ(Camera::Main(engine), &parked);
}

}  // namespace
}  // namespace corvalen::testing

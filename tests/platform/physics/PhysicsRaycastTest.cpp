// Ray casts: the nearest of several colliders, misses and the distance limit, turned and scaled shapes,
// rays that start inside a collider, and the cast a tap makes through the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"
#include "support/ExpectNear.h"

namespace corvalen::testing {
namespace {

using platform::BoxCollider;
using platform::Camera;
using platform::Physics;
using platform::Quaternion;
using platform::Ray;
using platform::RaycastHit;
using platform::SceneObject;
using platform::SphereCollider;
using platform::Vector3;

// The helpers put one collider on one new object each. Tests keep the returned references while
// they make more objects, so colliders must not move in memory when others are added.
class PhysicsRaycastTest : public EngineFixture {
protected:
    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size = Vector3::One()) {
        SceneObject& object = engine.CreateObject(name);
        object.SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }
    SphereCollider& Sphere(const std::string& name, Vector3 position, float radius) {
        SceneObject& object = engine.CreateObject(name);
        object.SetPosition(position);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = radius;
        return sphere;
    }
    std::optional<RaycastHit> Cast(Ray ray, float maxDistance = std::numeric_limits<float>::infinity()) {
        return Physics::Of(engine).Raycast(ray, maxDistance);
    }
    // A miss becomes a word instead of an empty optional, so a failed comparison prints what was
    // hit and nothing is dereferenced on a miss. No object in these tests may be called "nothing".
    static std::string NameOf(const std::optional<RaycastHit>& hit) {
        return hit ? hit->collider->Object().Name() : std::string("nothing");
    }
};

TEST_F(PhysicsRaycastTest, TheNearestEnabledColliderOnAnActiveObjectIsHitTriggersIncluded) {
    // Made farthest first, so the answer cannot come from the order they were made in.
    SphereCollider& far = Sphere("Far", {0, 0, 30}, 1.0f);
    BoxCollider& middle = Box("Middle", {0, 0, 20});
    BoxCollider& near = Box("Near", {0, 0, 10});
    near.isTrigger = true;
    const Ray ray{{0, 0, 0}, {0, 0, 5}};  // the direction need not be of unit length

    auto hit = Cast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &near);
    // Distance is in world units, not in multiples of the direction: the near face is at 10 - 0.5
    // = 9.5, although the direction of length 5 gets there after 1.9 of itself.
    EXPECT_FLOAT_EQ(hit->distance, 9.5f);
    ExpectNear(hit->point, {0, 0, 9.5f});

    // Colliders leave the cast in two ways, by being disabled themselves and by their object being
    // inactive. No step runs in between, so each change must count at once.
    near.SetEnabled(false);
    EXPECT_EQ(NameOf(Cast(ray)), "Middle");
    middle.Object().SetActive(false);
    hit = Cast(ray);
    EXPECT_EQ(NameOf(hit), "Far");
    EXPECT_FLOAT_EQ(hit->distance, 29.0f);
    far.Object().SetActive(false);
    EXPECT_FALSE(Cast(ray));
}

TEST_F(PhysicsRaycastTest, MissesAndTheDistanceLimit) {
    Box("Station", {0, 0, 10});
    struct Case {
        const char* name;
        Ray ray;
        float maxDistance;
        float distance;  // negative: no hit
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // The unit box spans -0.5 to 0.5 across and 9.5 to 10.5 in depth, and both its edge and the
    // limit are inclusive. The slanting ray is at x = 0.3 when it reaches z = 9.5, after 3.3 along
    // each axis, hence 3.3 times the root of 2.
    const Case cases[] = {
        {"straight on", {{0, 0, 0}, {0, 0, 1}}, infinity, 9.5f},
        {"pointing away", {{0, 0, 0}, {0, 0, -1}}, infinity, -1},
        {"passing beside", {{0.6f, 0, 0}, {0, 0, 1}}, infinity, -1},
        {"grazing the edge", {{0.5f, 0, 0}, {0, 0, 1}}, infinity, 9.5f},
        {"limit short of it", {{0, 0, 0}, {0, 0, 1}}, 9.4f, -1},
        {"limit right at its face", {{0, 0, 0}, {0, 0, 1}}, 9.5f, 9.5f},
        {"slanting in", {{-3, 0, 6.2f}, {1, 0, 1}}, infinity, 3.3f * std::sqrt(2.0f)},
        {"zero direction", {{0, 0, 0}, {0, 0, 0}}, infinity, -1},
        {"negative limit", {{0, 0, 0}, {0, 0, 1}}, -1.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = Cast(c.ray, c.maxDistance);
        // A mismatch ends the whole test here, so the rows after it do not run.
        ASSERT_EQ(hit.has_value(), c.distance >= 0);
        if (hit) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-5f);
            ExpectNear(hit->point, c.ray.GetPoint(c.distance));
        }
    }
}

TEST_F(PhysicsRaycastTest, TurnedAndScaledShapesAndRaysFromInside) {
    BoxCollider& diamond = Box("Diamond", {0, 0, 10});
    // Turned by 45 degrees, the unit box reaches half its diagonal towards the ray, about 0.707,
    // so the hit comes at about 9.293 instead of 9.5.
    diamond.Object().SetRotation(Quaternion::Euler(0, 45, 0));
    auto hit = Cast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10.0f - std::sqrt(0.5f), 1e-5f);  // the ray meets the turned box at its corner

    SphereCollider& ball = Sphere("Ball", {0, 10, 0}, 0.5f);
    // A sphere stays round under uneven scale and takes the largest factor: 0.5 * 3 gives a radius
    // of 1.5, so the ray meets it at 10 - 1.5 = 8.5.
    ball.Object().SetLocalScale({0.1f, 3, 0.1f});
    hit = Cast({{0, 0, 0}, {0, 1, 0}});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.5f, 1e-5f);

    // A ray starting inside a collider does not meet it, but does meet what lies beyond.
    Box("Shed", {0, 0, 20}, {4, 4, 4});
    // The start is the diamond's centre. Its far side is not reported as a hit on the way out, and
    // the cast goes on to the shed's face at z = 18.
    EXPECT_EQ(NameOf(Cast({{0, 0, 10}, {0, 0, 1}})), "Shed");
    EXPECT_EQ(NameOf(Cast({{0, 10, 0}, {0, 1, 0}})), "nothing");
}

TEST_F(PhysicsRaycastTest, CastsSeeWhereCollidersAreNowWithoutWaitingForAStep) {
    BoxCollider& box = Box("Crate", {0, 0, 10});
    // The step lets physics take in the crate at z = 10. An answer from positions kept since then
    // would be 9.5, not the 3.5 expected after the move.
    Step();
    box.Object().SetPosition({0, 0, 4});
    auto hit = Cast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->distance, 3.5f);
    EXPECT_EQ(NameOf(Cast({{0, 0, 0}, {0, 0, 1}}, 3.0f)), "nothing");
}

TEST_F(PhysicsRaycastTest, ATapThroughTheCameraHitsWhatIsDrawnUnderTheFinger) {
    SceneObject& eye = engine.CreateObject("Camera");
    eye.SetTag("MainCamera");
    eye.SetPosition({0, 20, -20});
    // A positive pitch looks down, so from 20 up and 20 back the view is centred on the origin.
    eye.SetRotation(Quaternion::Euler(45, 0, 0));
    eye.AddComponent<Camera>();
    // The box has no height at all, so the cast must cope with a shape whose top and bottom
    // coincide.
    BoxCollider& zone = Box("Track", {0, 0, 0}, {30, 0, 30});  // a flat tap area
    zone.Object().SetTag("TapZone");
    Box("Station", {-5, 1, -2}, {2, 2, 2});

    Camera* camera = Camera::Main(engine);
    ASSERT_NE(camera, nullptr);
    const Vector3 onTrack{4, 0, 3};
    const Vector3 screen = camera->WorldToScreenPoint(onTrack);
    // Only x and y of the screen point go into the ray; the depth is dropped, and the cast has to
    // find it again.
    auto hit = Cast(camera->ScreenPointToRay({screen.x, screen.y}));
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->collider->Object().CompareTag("TapZone"));
    // The looser tolerance allows for rounding in the trip to the screen and back from a camera
    // some 30 units away.
    ExpectNear(hit->point, onTrack, 1e-3f);

    // A station standing between the camera and the track takes the tap.
    const Vector3 behindStation = camera->WorldToScreenPoint({-5, 0, 0});
    // The line from the camera to (-5, 0, 0) passes (-4.5, 2, -2), which lies on the station's top
    // face, so the station is met before the track.
    EXPECT_EQ(NameOf(Cast(camera->ScreenPointToRay({behindStation.x, behindStation.y}))), "Station");
    // Off the track, the tap meets nothing.
    const Vector3 offTrack = camera->WorldToScreenPoint({40, 0, 3});
    // The track ends at x = 15, and this ray comes down to its level at x = 40.
    EXPECT_EQ(NameOf(Cast(camera->ScreenPointToRay({offTrack.x, offTrack.y}))), "nothing");
}

}  // namespace
}  // namespace corvalen::testing

// Riding a track: distance from speed and frame time, speed changes, start offsets, facing along the track,
// a train of cars found through its hierarchy, and the track's world placement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/PathFollower.h"
#include "platform/scene/TrackPath.h"
#include "support/EngineFixture.h"
#include "support/LifecycleRecorder.h"
#include "support/ExpectNear.h"

namespace corvalen::testing {
namespace {

using platform::PathFollower;
using platform::Quaternion;
using platform::SceneObject;
using platform::Spline;
using platform::TrackPath;
using platform::Vector3;

class PathFollowerTest : public EngineFixture {
protected:
    // A 40 by 20 loop with a rise on its far side, built like a scene builder would.
    TrackPath& MakeTrack() {
        TrackPath* track = nullptr;
        platform::Build(engine, [&] {
            SceneObject& object = engine.CreateObject("Track");
            track = &object.AddComponent<TrackPath>();
            track->SetControlPoints({{0, 0, 0}, {20, 0, -2}, {40, 0, 0}, {40, 3, 20}, {20, 5, 22}, {0, 3, 20}});
        });
        return *track;
    }

    PathFollower& MakeFollower(TrackPath& track, float speed, float startOffset = 0.0f, SceneObject* parent = nullptr,
                               const std::string& name = "Car") {
        PathFollower* follower = nullptr;
        platform::Build(engine, [&] {
            SceneObject& object = engine.CreateObject(name, parent);
            follower = &object.AddComponent<PathFollower>();
            follower->path = &track;
            follower->speed = speed;
            follower->startOffset = startOffset;
        });
        return *follower;
    }
};

TEST_F(PathFollowerTest, TenUnitsPerSecondForSixtyFramesIsTenUnitsAlongTheTrack) {
    TrackPath& track = MakeTrack();
    PathFollower& car = MakeFollower(track, 10.0f);
    const Spline& spline = track.WorldSpline();

    StepFrames(60);
    EXPECT_NEAR(car.Distance(), 10.0, 1e-5);
    ExpectNear(car.Object().Position(), spline.PointAt(10.0));
    // Ten units along the curve, which is less than ten in a straight line once it bends.
    EXPECT_LE(Vector3::Distance(car.Object().Position(), spline.PointAt(0.0)), 10.0f + 1e-4f);

    // The scaled frame time counts: a paused engine moves nothing.
    engine.GetTime().SetTimeScale(0.0f);
    StepFrames(10);
    EXPECT_NEAR(car.Distance(), 10.0, 1e-5);
}

TEST_F(PathFollowerTest, SpeedWrittenDuringAFrameMovesItFromTheNextFrame) {
    TrackPath& track = MakeTrack();
    PathFollower& car = MakeFollower(track, 10.0f);
    // Added after the follower, so it runs after the follower's update in each frame.
    auto& writer = car.Object().AddComponent<LifecycleRecorder>("writer", journal);
    int frames = 0;
    writer.onFrame = [&] {
        if (++frames == 30) {
            car.speed = 40.0f;
        }
    };

    StepFrames(30);
    EXPECT_NEAR(car.Distance(), 5.0, 1e-5);
    Step();
    EXPECT_NEAR(car.Distance(), 5.0 + 40.0 / 60.0, 1e-5);

    // Written between frames, and backwards.
    car.speed = -60.0f;
    Step();
    EXPECT_NEAR(car.Distance(), 5.0 + 40.0 / 60.0 - 1.0, 1e-5);
}

TEST_F(PathFollowerTest, StartOffsetsSetWhereEachFollowerStandsAndRuns) {
    TrackPath& track = MakeTrack();
    const Spline& spline = track.WorldSpline();
    const double length = spline.Length();
    struct Case {
        float startOffset;
        float speed;
        double expectedAfterOneSecond;  // distance from the path's start
    };
    const Case cases[] = {
        {0.0f, 6.0f, 6.0},
        {12.5f, 6.0f, 18.5},
        {-4.0f, 6.0f, 2.0},
        {2.0f, -6.0f, length - 4.0},
        {static_cast<float>(length) + 1.0f, 0.0f, 1.0},
    };
    std::vector<PathFollower*> followers;
    for (const Case& c : cases) {
        followers.push_back(&MakeFollower(track, c.speed, c.startOffset));
        // Standing on its spot as soon as it is built, before any frame.
        ExpectNear(followers.back()->Object().Position(), spline.PointAt(c.startOffset));
    }
    StepFrames(60);
    for (std::size_t i = 0; i < followers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(followers[i]->PathDistance(), cases[i].expectedAfterOneSecond, 1e-3);
        ExpectNear(followers[i]->Object().Position(), spline.PointAt(cases[i].expectedAfterOneSecond), 1e-3f);
    }
}

TEST_F(PathFollowerTest, FacesAlongTheTrackWithoutRolling) {
    TrackPath& track = MakeTrack();
    PathFollower& car = MakeFollower(track, 7.0f);
    const Spline& spline = track.WorldSpline();
    for (int frame = 0; frame < 600; frame += 20) {
        StepFrames(20);
        SCOPED_TRACE(frame);
        const SceneObject& object = car.Object();
        const Vector3 tangent = spline.TangentAt(car.PathDistance());
        ExpectNear(object.Forward(), tangent, 1e-4f);
        // Up stays as close to world up as the slope allows: the car's right side is level.
        EXPECT_NEAR(object.TransformDirection(Vector3::Right()).y, 0.0f, 1e-4f);
        EXPECT_GT(object.TransformDirection(Vector3::Up()).y, 0.0f);
    }
}

TEST_F(PathFollowerTest, TrainCarsAreFoundThroughTheHierarchyAndKeepTheirSpacing) {
    TrackPath& track = MakeTrack();
    SceneObject& train = engine.CreateObject("Train");
    std::vector<PathFollower*> cars;
    for (int i = 0; i < 3; ++i) {
        const float offset = 20.0f - 3.0f * static_cast<float>(i);
        cars.push_back(&MakeFollower(track, 0.0f, offset, &train, "Car" + std::to_string(i)));
    }
    PathFollower& hidden = MakeFollower(track, 0.0f, 11.0f, &train, "Hidden");
    hidden.Object().SetActive(false);
    SceneObject& cameraRig = engine.CreateObject("CameraRig");
    PathFollower& camera = MakeFollower(track, 0.0f, 4.0f, &cameraRig, "Camera");

    const std::vector<PathFollower*> found = train.GetComponentsInChildren<PathFollower>();
    ASSERT_EQ(found, cars);
    for (PathFollower* follower : found) {
        follower->speed = 12.0f;
    }
    camera.speed = 12.0f;

    StepFrames(30);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(cars[i]->Distance(), 6.0, 1e-5);
        EXPECT_NEAR(cars[i]->PathDistance(), 26.0 - 3.0 * static_cast<double>(i), 1e-4);
    }
    EXPECT_EQ(hidden.Distance(), 0.0);
    EXPECT_NEAR(camera.PathDistance(), 10.0, 1e-4);
}

TEST_F(PathFollowerTest, HoursOfTravelLandOnTheSameSpotAsTheFirstLap) {
    TrackPath& track = MakeTrack();
    PathFollower& car = MakeFollower(track, 10.0f, 2.0f);
    const double length = track.WorldSpline().Length();
    // Ten hours at 30 units per second is about a million units: far past where a float could tell a spot.
    car.SetDistance(static_cast<double>(static_cast<long long>(1'080'000.0 / length)) * length + 3.25);
    car.Place();
    ExpectNear(car.Object().Position(), track.WorldSpline().PointAt(5.25), 1e-3f);
    Step();
    EXPECT_NEAR(car.PathDistance(), 5.25 + 10.0 / 60.0, 1e-4);
}

TEST_F(PathFollowerTest, WithoutAPathItStandsStill) {
    SceneObject& object = engine.CreateObject("Loose");
    object.SetLocalPosition({1, 2, 3});
    PathFollower& follower = object.AddComponent<PathFollower>();
    follower.speed = 50.0f;
    StepFrames(5);
    EXPECT_EQ(follower.Distance(), 0.0);
    EXPECT_EQ(follower.PathDistance(), 0.0);
    EXPECT_EQ(object.Position(), (Vector3{1, 2, 3}));
}

TEST_F(PathFollowerTest, TrackIsLaidInWorldSpaceFromItsPlacementWhenBuilt) {
    TrackPath* track = nullptr;
    platform::Build(engine, [&] {
        SceneObject& object = engine.CreateObject("Track");
        track = &object.AddComponent<TrackPath>();
        track->SetControlPoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
        // Placed after the points were set, still inside the build: the curve takes the final placement.
        object.SetLocalPosition({100, 0, 0});
        object.SetLocalRotation(Quaternion::Euler(0, 90, 0));
        object.SetLocalScale({2, 2, 2});
    });
    SceneObject& object = track->Object();
    const Spline& spline = track->WorldSpline();
    ASSERT_EQ(spline.Points().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        ExpectNear(spline.Points()[i], object.TransformPoint(track->ControlPoints()[i]));
    }
    ExpectNear(spline.Points()[1], {100, 0, -20});
    EXPECT_NEAR(spline.Length(), 2.0 * platform::Spline(track->ControlPoints()).Length(), 1e-3);

    // Moving the scenery later leaves the curve where it was, until it is rebuilt.
    object.SetLocalPosition({0, 0, 0});
    ExpectNear(track->WorldSpline().Points()[0], {100, 0, 0});
    track->Rebuild();
    ExpectNear(track->WorldSpline().Points()[0], {0, 0, 0});
}

}  // namespace
}  // namespace corvalen::testing

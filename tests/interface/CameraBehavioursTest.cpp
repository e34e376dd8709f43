// Camera cycling, billboards and spinners.
#include <gtest/gtest.h>

#include "interface/CamController.h"
#include "interface/LookAtCamera.h"
#include "interface/Rotate.h"
#include "platform/ui/TextLabel.h"
#include "support/WorldFixture.h"

namespace corvalen::testing {
namespace {

using platform::Camera;
using platform::Vector3;

// Runs the camera cycler, the spinner and the billboard inside a started world and reads the
// results back from scene objects, labels and ui().curActiveCamera. SetUp starts the world before
// each test, and the test then adds its own objects. Fields are filled in between AddComponent and
// the first Step, because that frame already acts on them: a billboard turns in it and a spinner
// takes its starting angles.
class CameraBehavioursTest : public WorldFixture {
protected:
    void SetUp() override { Start(); }
    Camera& NewCamera(const std::string& name) { return engine.CreateObject(name).AddComponent<Camera>(); }
};

TEST_F(CameraBehavioursTest, CyclingShowsOneCameraAtATimeAndItsNumber) {
    auto& cams = engine.CreateObject("Cams").AddComponent<CamController>();
    cams.allCameraViewed = {&NewCamera("A"), &NewCamera("B"), &NewCamera("C")};
    cams.CurCameraIdLabel = &engine.CreateObject("CamLabel").AddComponent<platform::TextLabel>();
    Step();
    EXPECT_EQ(ui().curActiveCamera, cams.allCameraViewed[0]);
    EXPECT_EQ(cams.CurCameraIdLabel->Text(), "");  // the first frame neither switches nor labels

    // The position starts at 0 of three cameras, so four changes lead to 1, 2, 0 and 1. The label
    // shows the position plus one, and the third change covers the wrap from the last camera to
    // the first.
    for (const char* expected : {"2", "3", "1", "2"}) {
        cams.CamChange();
        EXPECT_EQ(cams.CurCameraIdLabel->Text(), expected);
        int active = 0;
        for (Camera* camera : cams.allCameraViewed) {
            // Summing the active flags catches both mistakes: an old camera left on gives 2, and a
            // list switched off altogether gives 0.
            active += camera->Object().ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(active, 1);
        EXPECT_EQ(ui().curActiveCamera, cams.allCameraViewed[static_cast<std::size_t>(cams.camPos)]);
    }
    EXPECT_EQ(Cues("camera"), 4);

    auto& single = engine.CreateObject("Single").AddComponent<CamController>();
    single.allCameraViewed = {&NewCamera("Only")};
    // The shared label still reads "2" from the cycling above, so the "1" expected below must have
    // been written by this controller.
    single.CurCameraIdLabel = cams.CurCameraIdLabel;
    single.CamChange();
    // With one camera the next position is the current one. Switching off the old camera after
    // switching on the new one would leave nothing active here.
    EXPECT_EQ(single.camPos, 0);
    EXPECT_TRUE(single.allCameraViewed[0]->Object().ActiveSelf());
    EXPECT_EQ(single.CurCameraIdLabel->Text(), "1");

    auto& none = engine.CreateObject("None").AddComponent<CamController>();
    none.CamChange();  // an empty list does nothing
    EXPECT_EQ(none.camPos, 0);
}

TEST_F(CameraBehavioursTest, ASpinnerTurnsOneHundredDegreesASecondAboutY) {
    platform::SceneObject& mill = engine.CreateObject("Mill");
    mill.SetEulerAngles({0, 30, 0});
    auto& spin = mill.AddComponent<Rotate>();
    Step();  // first frame: takes the angles, then turns by one frame
    // With the frame before, this makes 60 frames of 1/60 s, one second in all: 30 + 100 = 130
    // degrees.
    StepFrames(59);
    EXPECT_NEAR(spin.angle.y, 30.0f + 100.0f, 1e-3f);
    EXPECT_NEAR(mill.EulerAngles().y, 130.0f, 1e-3f);
    EXPECT_NEAR(mill.EulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(CameraBehavioursTest, ABillboardFacesItsCameraEveryFrameOrOnlyOnce) {
    Camera& camera = NewCamera("Viewer");
    camera.Object().SetTag("MainCamera");
    camera.Object().SetPosition({0, 0, 10});
    platform::SceneObject& sign = engine.CreateObject("Sign");
    auto& always = sign.AddComponent<LookAtCamera>();
    platform::SceneObject& once = engine.CreateObject("Once");
    once.AddComponent<LookAtCamera>().lookOnlyOnAwake = true;
    Step();
    // Neither billboard was handed a camera, so the sign must have found the tagged one by itself.
    EXPECT_EQ(always.lookAtCamera, &camera);
    auto forward = [](const platform::SceneObject& o) { return o.Forward(); };
    EXPECT_NEAR(forward(sign).z, 1.0f, 1e-5f);
    EXPECT_NEAR(forward(once).z, 1.0f, 1e-5f);

    camera.Object().SetPosition({10, 0, 0});
    Step();
    // Seen from the sign at the origin, the camera moved from the z axis to the x axis, so a sign
    // that follows it now has forward (1, 0, 0).
    EXPECT_NEAR(forward(sign).x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward(once).z, 1.0f, 1e-5f);  // kept its first orientation
}

}  // namespace
}  // namespace corvalen::testing

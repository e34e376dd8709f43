// The staging scene's eye view: switched on, it is the view drawn, and it looks along its path's track at the
// world rather than at the sky.
#include <gtest/gtest.h>

#include "creative/ControllerKreo.h"
#include "platform/scene/Camera.h"
#include "scenes/SceneCatalog.h"
#include "support/EngineFixture.h"
#include "train/Station.h"

namespace corvalen::testing {
namespace {

class StagingEyeViewTest : public EngineFixture {
protected:
    StagingEyeViewTest() {
        SceneCatalog::RegisterAll(engine);
        engine.Scenes().LoadSceneAsync(ControllerKreo::SceneName);
        StepFrames(3);
    }

    bool OnScreen(const platform::Camera& camera, platform::Vector3 world) {
        const platform::Vector3 at = camera.WorldToScreenPoint(world);
        return at.z > 0.0f && at.x >= 0.0f && at.y >= 0.0f && at.x <= static_cast<float>(engine.GetScreen().Width()) &&
               at.y <= static_cast<float>(engine.GetScreen().Height());
    }
};

TEST_F(StagingEyeViewTest, EachPathsEyeIsTheViewDrawnAndSeesItsTrackAndStations) {
    ControllerKreo& kreo = *ControllerKreo::Instance;
    kreo.CurrentPathId = 3;  // as after the showcase: every path built
    const std::vector<Station*>* stations[] = {&kreo.AllStationForPath_1, &kreo.AllStationForPath_2,
                                               &kreo.AllStationForPath_3, &kreo.AllStationForPath_4};
    for (int eye = 0; eye < 4; ++eye) {
        SCOPED_TRACE("eye " + std::to_string(eye));
        kreo.SwitchFPSCamera();
        Step();
        ASSERT_EQ(kreo.IdCameraFps, (eye + 1) % 4);
        const platform::SceneObject& showing = *kreo.AllFPSCamera[static_cast<std::size_t>(kreo.IdCameraFps)];
        const platform::Camera* main = platform::Camera::Main(engine);
        ASSERT_NE(main, nullptr) << "nothing is drawn: only the sky shows";
        EXPECT_EQ(&main->Object(), &showing);
        EXPECT_LT(showing.Forward().y, 0.0f) << "it looks up";
        EXPECT_GT(showing.Forward().y, -0.5f) << "it looks at the ground, not along the track";
        // Some of the path's stations stand in view.
        int seen = 0;
        for (const Station* station : *stations[kreo.IdCameraFps]) {
            seen += OnScreen(*main, station->Object().Position()) ? 1 : 0;
        }
        EXPECT_GE(seen, 2);
    }
}

}  // namespace
}  // namespace corvalen::testing

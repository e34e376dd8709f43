// Every camera of both worlds on every shape of screen, from a tall phone to a wide landscape screen: the ground
// covers everything below the horizon (no sky under it), worked out from each camera's frustum; on a portrait
// screen each camera keeps the field of view the scene gave it, and on a landscape one the fixed views keep the
// whole loop, and the riding view the locomotive, clear of the top bar and the upgrade panels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "interface/CamController.h"
#include "interface/CameraFit.h"
#include "platform/math/Rect.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneCatalog.h"
#include "support/EngineFixture.h"
#include "train/TrainController.h"
#include "train/Vagon.h"

namespace corvalen::testing {
namespace {

using platform::Camera;
using platform::Rect;
using platform::Vector2;
using platform::Vector3;

struct ScreenSize {
    int width;
    int height;
};

// 9:21 and the reference phone up to a tablet, then landscape from 4:3 to 21:9.
const ScreenSize Sizes[] = {{1080, 2520}, {540, 960},   {1080, 1920}, {1536, 2048},
                            {1440, 1080}, {1920, 1080}, {2400, 1080}, {2520, 1080}};

// A ray less than this far below the horizon may run past the ground's far edge: that edge is the horizon seen.
constexpr float HorizonDegrees = 1.0f;
constexpr float Pi = 3.14159265f;

class CameraViewTest : public EngineFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    CameraViewTest() { SceneCatalog::RegisterAll(engine); }

    void Open(const char* scene) {
        engine.GetScreen().SetSize(GetParam().width, GetParam().height);
        engine.Scenes().LoadSceneAsync(scene);
        StepFrames(3);
        cameras = engine.FindComponents<CamController>().front();
    }
    bool Landscape() const { return GetParam().width > GetParam().height; }

    // Shows each camera of the list in turn, as the camera button does.
    template <typename Check>
    void ForEachCamera(Check check) {
        for (std::size_t i = 0; i < cameras->allCameraViewed.size(); ++i) {
            SCOPED_TRACE("camera " + std::to_string(i + 1));
            Step();
            Camera* camera = Camera::Main(engine);
            ASSERT_EQ(camera, cameras->allCameraViewed[i]);
            check(*camera, i);
            cameras->CamChange();
        }
    }

    // Where the ground is: every plane mesh, as a rectangle in x and z, and its height.
    struct Field {
        float minX, maxX, minZ, maxZ, y;
    };
    std::vector<Field> Ground() {
        std::vector<Field> fields;
        for (const platform::MeshRenderer* mesh : platform::MeshRenderer::Drawn(engine)) {
            if (mesh->shape != platform::MeshShape::Plane) {
                continue;
            }
            const platform::Matrix4x4 toWorld = mesh->ShapeToWorld();
            const Vector3 a = toWorld.MultiplyPoint3x4({-0.5f, 0, -0.5f});
            const Vector3 b = toWorld.MultiplyPoint3x4({0.5f, 0, 0.5f});
            fields.push_back({std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.z, b.z), std::max(a.z, b.z), a.y});
        }
        return fields;
    }

    Rect RectOf(const char* name) {
        const platform::SceneObject* element = platform::UiSystem::Of(engine).FindElement(name);
        EXPECT_NE(element, nullptr) << name;
        return element != nullptr ? platform::UiRect::ScreenRectOf(*element) : Rect{};
    }

    // Seen by the camera on the screen, and not under the top bar or an upgrade panel.
    void ExpectInSight(const Camera& camera, Vector3 world, const std::string& what) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        ASSERT_GT(screen.z, 0.0f) << what << " is behind the camera";
        EXPECT_TRUE(screen.x >= 0.0f && screen.x <= static_cast<float>(GetParam().width) && screen.y >= 0.0f &&
                    screen.y <= static_cast<float>(GetParam().height))
            << what << " at " << screen.x << ", " << screen.y << " is off the screen";
        for (const char* cover : {"TopBar", "UpgradePanels"}) {
            EXPECT_FALSE(RectOf(cover).Contains({screen.x, screen.y}))
                << what << " at " << screen.x << ", " << screen.y << " is hidden under " << cover;
        }
    }

    CamController* cameras = nullptr;
};

TEST_P(CameraViewTest, TheGroundCoversEveryCamerasViewBelowTheHorizon) {
    for (const char* scene : {"Main", "Main_2"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        const std::vector<Field> ground = Ground();
        const float horizon = std::sin(HorizonDegrees * Pi / 180.0f);
        ForEachCamera([&](const Camera& camera, std::size_t) {
            const Vector3 eye = camera.Object().Position();
            const Vector3 forward = camera.Object().Forward();
            int missed = 0;
            int below = 0;
            Vector2 first;
            constexpr int Steps = 48;
            for (int row = 0; row <= Steps; ++row) {
                for (int column = 0; column <= Steps; ++column) {
                    const Vector2 pixel{static_cast<float>(GetParam().width) * column / Steps,
                                        static_cast<float>(GetParam().height) * row / Steps};
                    const Vector3 direction = camera.ScreenPointToRay(pixel).direction.Normalized();
                    if (direction.y > -horizon) {
                        continue;
                    }
                    ++below;
                    bool covered = false;
                    for (const Field& field : ground) {
                        const float t = (field.y - eye.y) / direction.y;
                        const Vector3 hit = eye + direction * t;
                        const float depth = Vector3::Dot(hit - eye, forward);
                        if (hit.x >= field.minX && hit.x <= field.maxX && hit.z >= field.minZ && hit.z <= field.maxZ &&
                            depth <= camera.farClipPlane) {
                            covered = true;
                            break;
                        }
                    }
                    if (!covered && missed++ == 0) {
                        first = pixel;
                    }
                }
            }
            EXPECT_GT(below, 0) << "the camera sees no ground at all";
            EXPECT_EQ(missed, 0) << "sky below the horizon in " << missed << " of " << below
                                 << " sampled points below it, the first at pixel " << first.x << ", " << first.y;
        });
    }
}

TEST_P(CameraViewTest, PortraitKeepsItsFramingAndLandscapeKeepsTheLoopAndTheTrainInSight) {
    for (const char* scene : {"Main", "Main_2"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        ForEachCamera([&](const Camera& camera, std::size_t index) {
            const CameraFit* fit = camera.Object().GetComponent<CameraFit>();
            ASSERT_NE(fit, nullptr);
            if (!Landscape()) {
                EXPECT_EQ(camera.fieldOfView, 60.0f);
                return;
            }
            EXPECT_GE(camera.fieldOfView, 60.0f);
            EXPECT_LE(camera.fieldOfView, CameraFit::WidestFieldOfView);
            if (index == 0) {
                // The riding view: the locomotive and the car behind it, as the train runs.
                for (int second = 0; second < 4; ++second) {
                    StepSeconds(1.0);
                    const auto& train = TrainController::Instance->allVagons;
                    ExpectInSight(camera, train[0]->Object().Position(), "the locomotive");
                    ExpectInSight(camera, train[1]->Object().Position(), "the first car");
                }
                return;
            }
            ASSERT_FALSE(fit->keepInView.empty());
            for (std::size_t i = 0; i < fit->keepInView.size(); ++i) {
                ExpectInSight(camera, fit->keepInView[i], "loop point " + std::to_string(i));
            }
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CameraViewTest, ::testing::ValuesIn(Sizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace corvalen::testing

// The test track's objects. Station "1" stands at the start of the loop; the cars start just behind it.
#include "support/TestTrackScene.h"

#include <cmath>
#include <string>

#include "economy/GameController.h"
#include "interface/SoundController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Canvas.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/PathFollower.h"
#include "platform/core/Templates.h"
#include "platform/ui/TextLabel.h"
#include "platform/scene/TrackPath.h"
#include "platform/ui/UiRect.h"
#include "progress/WorldController.h"
#include "interface/UpgradeContainerSpeed.h"
#include "interface/UpgradeContainerStation.h"
#include "interface/UpgradeContainerTicket.h"
#include "interface/UpgradeContainerVagon.h"
#include "support/TestWorldScene.h"
#include "train/DisablingObjects.h"
#include "train/FareLabelTemplate.h"
#include "train/Label.h"
#include "train/Station.h"
#include "train/StationsController.h"
#include "train/TapToSpeed.h"
#include "train/TrainController.h"
#include "train/TrainSpeed.h"
#include "train/Vagon.h"

namespace corvalen::testing {

using platform::Engine;
using platform::SceneObject;
using platform::Vector3;

// Builds a ring railway on top of the plain test world, for tests that need moving cars and
// stations. Build lets TestWorldScene::Build make the economy and the HUD, then adds the track,
// the stations, the train and the upgrade panels. Parts refer to each other by plain pointers, so
// order matters: the camera and label canvas exist before the stations that store them, and the
// path before the cars that follow it. Register only stores builders, which call Build when a
// scene is loaded.
void TestTrackScene::RegisterLabelTemplate(Engine& engine) { FareLabelTemplate::Register(engine); }

// Uses the same three scene names as TestWorldScene::Register, so a test can take either set
// without changing the names it loads. The label template is registered on the engine here,
// outside the builders, and so is not tied to one world.
void TestTrackScene::Register(Engine& engine) {
    RegisterLabelTemplate(engine);
    engine.Scenes().Register("Main", [](Engine& e) { Build(e, 1); });
    engine.Scenes().Register("Main_2", [](Engine& e) { Build(e, 2); });
    engine.Scenes().Register("Loader", [](Engine& e) { e.CreateObject("Loader"); });
}

void TestTrackScene::Build(Engine& engine, int world) {
    // Has to come first: the upgrade panels at the end look up the Hud object it creates and
    // dereference the result.
    TestWorldScene::Build(engine, world);

    SceneObject& cameraObject = engine.CreateObject("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0, 60, 0});
    cameraObject.SetRotation(platform::Quaternion::Euler(90, 0, 0));  // looking straight down
    auto& camera = cameraObject.AddComponent<platform::Camera>();

    SceneObject& labels = engine.CreateObject("LabelCanvas");
    labels.AddComponent<platform::Canvas>().sortOrder = 5;

    SceneObject& track = engine.CreateObject("Track");
    std::vector<Vector3> points;
    for (int i = 0; i < 16; ++i) {
        // Sixteen points lie 22.5 degrees apart. Sine goes to x and cosine to z, so point 0 is (0,
        // 0, 20) and point 4 is about (20, 0, 0).
        const float angle = static_cast<float>(i) * 6.2831853f / 16.0f;
        points.push_back({Radius * std::sin(angle), 0, Radius * std::cos(angle)});
    }
    auto& path = track.AddComponent<platform::TrackPath>();
    path.SetControlPoints(points);

    SceneObject& zone = engine.CreateObject("TapArea");
    zone.SetTag("TapZone");
    // Each side is 2 * 20 + 10 = 50 units, the circle's diameter with 5 to spare at both ends.
    zone.AddComponent<platform::BoxCollider>().size = Vector3{2 * Radius + 10, 1, 2 * Radius + 10};

    SceneObject& stations = engine.CreateObject("Stations");
    auto& controller = stations.AddComponent<StationsController>();
    for (int i = 0; i < StationCount; ++i) {
        // Ids count from 1 while the loop counts from 0, so allStation[0] has Id "1".
        const std::string id = std::to_string(i + 1);
        SceneObject& object = engine.CreateObject("Station" + id, &stations);
        // Three stations stand 120 degrees apart, at about (0, 20), (17.3, -10) and (-17.3, -10)
        // in x and z. The first coincides with control point 0; the others fall between control
        // points, since 120 / 22.5 is about 5.33.
        const float angle = static_cast<float>(i) * 6.2831853f / StationCount;
        object.SetPosition({Radius * std::sin(angle), 0, Radius * std::cos(angle)});
        auto& trigger = object.AddComponent<platform::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = Vector3{3, 3, 3};
        auto& decorations = object.AddComponent<DisablingObjects>();
        for (int d = 0; d < 3; ++d) {
            decorations.WhatNeedDisablingObjects.push_back(&engine.CreateObject("Tree" + std::to_string(d), &object));
        }
        SceneObject& effect = engine.CreateObject("BuyVFX", &object);
        // The effect starts inactive, so it is not shown merely because the scene was built.
        effect.SetActive(false);
        auto& station = object.AddComponent<Station>();
        station.Id = id;
        station.NormalScalle = Vector3{1.5f, 1.5f, 1.5f};
        station.canvasForLabel = &labels;
        station._cam = &camera;
        station.BuyVFX = &effect;
        controller.allStation.push_back(&station);
    }

    SceneObject& trainObject = engine.CreateObject("Train");
    auto& speed = trainObject.AddComponent<TrainSpeed>();
    auto& train = trainObject.AddComponent<TrainController>();
    train._TrainSpeed = &speed;
    train.TrainSpeedLabel = &engine.CreateObject("SpeedLabel").AddComponent<platform::TextLabel>();
    // The bound is inclusive because car 0 is extra: a WagonCount of 3 gives four cars.
    for (int i = 0; i <= WagonCount; ++i) {
        // Car 0 is the locomotive; the wagons follow it, 3 units apart, starting behind station "1".
        SceneObject& car = engine.CreateObject(i == 0 ? "Locomotive" : "Wagon" + std::to_string(i), &trainObject);
        auto& follower = car.AddComponent<platform::PathFollower>();
        follower.path = &path;
        // The offsets are -6, -9, -12 and -15, so a higher index starts further back.
        follower.startOffset = -6.0f - 3.0f * static_cast<float>(i);
        // A depth of 2.5 against a spacing of 3 leaves about half a unit between neighbouring
        // boxes when z runs along the track.
        car.AddComponent<platform::BoxCollider>().size = Vector3{1.5f, 1.5f, 2.5f};
        auto& body = car.AddComponent<platform::MeshRenderer>();
        // The skip comes after the follower, collider and mesh are added, so the locomotive has
        // those but no Vagon, connector or effect. It is also absent from allVagons, whose index 0
        // is therefore wagon "1".
        if (i == 0) {
            continue;  // the locomotive carries no tag: it earns nothing
        }
        car.SetTag("Vagon");
        SceneObject& connector = engine.CreateObject("Connector", &car);
        SceneObject& effect = engine.CreateObject("BuyVagonVFX", &car);
        effect.SetActive(false);
        auto& vagon = car.AddComponent<Vagon>();
        vagon.IdVagon = std::to_string(i);
        vagon.SelfConnector = &connector;
        vagon.SelfMeshrender = &body;
        vagon.BuyVagonVFX = &effect;
        train.allVagons.push_back(&vagon);
    }

    engine.CreateObject("TapToSpeed").AddComponent<TapToSpeed>();

    // The four upgrade panels on the HUD, each a cost label, a name label and a buy button.
    SceneObject& hud = *engine.FindObject("Hud");
    // A generic lambda, because the four panels are different component types that share these
    // member names. The type of added is thus dependent, which is why the AddComponent calls on it
    // need the template keyword.
    auto panel = [&](auto& added, typeUpgrade kind, const std::string& name, float x) {
        added.curUpgrade = kind;
        added.mainLabel = &engine.CreateObject(name + "Name", &added.Object()).template AddComponent<platform::TextLabel>();
        added.costLabel = &engine.CreateObject(name + "Cost", &added.Object()).template AddComponent<platform::TextLabel>();
        SceneObject& button = engine.CreateObject(name + "Buy", &added.Object());
        button.AddComponent<platform::UiRect>().Anchor({0.5f, 0.5f}, {200, 100});
        added.btUpgrade = &button.AddComponent<platform::Image>();
        added.btUpgradeColor_active = platform::Color{0.2f, 0.8f, 0.2f, 1};
        added.btUpgradeColor_nonActive = platform::Color{0.4f, 0.4f, 0.4f, 1};
        // The inner capture refers to the component itself and not to the lambda's parameter, so
        // it remains valid after panel returns, for as long as the component lives.
        button.AddComponent<platform::Button>().AddListener(added, [&added] { added.Upgrade(); });
        added.Object().template AddComponent<platform::UiRect>().Anchor({x, 0.15f}, {240, 240});
    };
    // The kind passed here must match the component type, as nothing in panel checks that the two
    // agree. The name prefixes the child objects, giving "TicketName", "TicketCost" and
    // "TicketBuy".
    panel(engine.CreateObject("TicketPanel", &hud).AddComponent<UpgradeContainerTicket>(), typeUpgrade::ticket,
          "Ticket", 0.15f);
    panel(engine.CreateObject("SpeedPanel", &hud).AddComponent<UpgradeContainerSpeed>(), typeUpgrade::speed,
          "Speed", 0.38f);
    panel(engine.CreateObject("VagonPanel", &hud).AddComponent<UpgradeContainerVagon>(), typeUpgrade::vagon,
          "Vagon", 0.62f);
    panel(engine.CreateObject("StationPanel", &hud).AddComponent<UpgradeContainerStation>(), typeUpgrade::station,
          "Station", 0.85f);
}

}  // namespace corvalen::testing

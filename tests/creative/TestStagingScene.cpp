// The test staging scene's objects, in the creation order a staging scene needs: the economy first, the
// controller next, then the stations and wagons, whose start-up asks whether the controller exists.
#include "creative/TestStagingScene.h"

#include <string>

#include "creative/VehBulletAnimationPlay.h"
#include "economy/GameController.h"
#include "interface/SoundController.h"
#include "interface/UpgradeContainerStation.h"
#include "interface/UpgradeContainerVagon.h"
#include "platform/scene/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/core/Templates.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "train/DisablingObjects.h"
#include "train/Station.h"
#include "train/StationsController.h"
#include "train/TrainController.h"
#include "train/Vagon.h"

namespace corvalen::testing {

using platform::Engine;
using platform::Quaternion;
using platform::SceneObject;
using platform::Vector3;

namespace {

// The position and rotation are set as local values, so they are relative to the parent. A null
// parent, as for the main camera, makes an object with nothing above it, and leaving out the
// rotation gives identity.
SceneObject& Marker(Engine& engine, const std::string& name, SceneObject* parent, Vector3 position,
                    Quaternion rotation = Quaternion::Identity()) {
    SceneObject& object = engine.CreateObject(name, parent);
    object.SetLocalPosition(position);
    object.SetLocalRotation(rotation);
    return object;
}

// The template's factory makes a bare object that carries the template's own name. The lambda
// captures the pointer and not the text, so the name must outlive the registration, as a constant
// does.
void RegisterEffect(Engine& engine, const char* name) {
    platform::Templates::Of(engine).Register(name, [name](Engine& e, SceneObject* parent) -> SceneObject& {
        return e.CreateObject(name, parent);
    });
}

// One train of wagons in a line along z, each train at its own x; every wagon is tagged, drawn and connected.
std::vector<Vagon*> Wagons(Engine& engine, SceneObject& train, int trainIndex) {
    std::vector<Vagon*> wagons;
    for (int i = 0; i < TestStagingScene::WagonsPerTrain; ++i) {
        // Wagon 2 of train 1 gets the local position (10, 0, 6).
        SceneObject& car = Marker(engine, "Wagon" + std::to_string(i), &train,
                                  {10.0f * static_cast<float>(trainIndex), 0, 3.0f * static_cast<float>(i)});
        car.SetTag(Station::WagonTag);
        auto& body = car.AddComponent<platform::MeshRenderer>();
        SceneObject& connector = engine.CreateObject("Connector", &car);
        auto& vagon = car.AddComponent<Vagon>();
        // The hundreds hold the train and the rest the wagon: wagon 3 of train 2 is "203". Ids
        // stay unique as long as a train has fewer than 100 wagons.
        vagon.IdVagon = std::to_string(trainIndex * 100 + i);
        vagon.SelfConnector = &connector;
        vagon.SelfMeshrender = &body;
        wagons.push_back(&vagon);
    }
    return wagons;
}

// Builds one path's stations in a row along x, with each path at its own z. The returned order is
// the index order that StationAt and BoughtStations in the fixture work with.
std::vector<Station*> Stations(Engine& engine, SceneObject& path, int pathIndex) {
    std::vector<Station*> stations;
    for (int i = 0; i < TestStagingScene::StationsOfPath[pathIndex]; ++i) {
        SceneObject& object = Marker(engine, "Station" + std::to_string(i), &path,
                                     {5.0f * static_cast<float>(i), 0, 50.0f * static_cast<float>(pathIndex)});
        auto& station = object.AddComponent<Station>();
        // Counted from 1, unlike the wagon ids: station 0 of path 0 is "1" and station 4 of path 2
        // is "205".
        station.Id = std::to_string(pathIndex * 100 + i + 1);
        stations.push_back(&station);
    }
    return stations;
}

}  // namespace

// Only the two effect templates are registered at once. The scene itself is stored as a callback
// that owns configure, and Build runs when the scene is loaded, so this call has to come before
// the load.
void TestStagingScene::Register(Engine& engine, Configure configure) {
    RegisterEffect(engine, BuyEffect);
    RegisterEffect(engine, DecorationEffect);
    engine.Scenes().Register(ControllerKreo::SceneName,
                             [configure = std::move(configure)](Engine& e) { Build(e, configure); });
}

// Creates the objects and wires them into the controller by hand. The controller's lists are read
// by index, so the order of each push_back is part of the setup.
void TestStagingScene::Build(Engine& engine, const Configure& configure) {
    engine.CreateObject("Game").AddComponent<GameController>();
    auto& sound = engine.CreateObject("Sound").AddComponent<SoundController>();
    // The generator returns 0 for every input, so the clip is silent.
    sound._upgrade = platform::AudioClip::Synthesize("upgrade", 0.05f, 8000, [](float) { return 0.0f; });

    // The controller is added before the objects it points to, and the rest of Build fills in its
    // fields. Anything that reads them as soon as it is attached would find the lists still empty.
    auto& kreo = engine.CreateObject("Kreo").AddComponent<ControllerKreo>();
    // The same constants that Register gave templates to, so the names and the templates have to
    // change together.
    kreo.BuyObjectVFX = BuyEffect;
    kreo.DisablingObjectVFX = DecorationEffect;

    SceneObject& mainCamera = Marker(engine, "MainCamera", nullptr, {0, 100, -100}, Quaternion::Euler(30, 0, 0));
    mainCamera.SetTag("MainCamera");
    kreo.MainCamera = &mainCamera.AddComponent<platform::Camera>();
    SceneObject& positions = engine.CreateObject("CameraPos");
    for (int i = 0; i < CameraPositions; ++i) {
        // Each entry has its own x and yaw, so a pose tells which entry it came from: entry 2 sits
        // at (200, 80, 0), turned by Euler (60, 40, 0).
        kreo.CameraPos.push_back(&Marker(engine, std::to_string(i), &positions,
                                         {100.0f * static_cast<float>(i), 80, 0},
                                         Quaternion::Euler(60, 20.0f * static_cast<float>(i), 0)));
    }
    SceneObject& rigs = engine.CreateObject("CameraPosOrbital");
    SceneObject& fps = engine.CreateObject("AllFPSCamera");
    // One rig and one eye per path, main line included, so index i is the path index here. Their z
    // of 50 * i matches the row in which Stations places that path. Both start inactive.
    for (int i = 0; i < Paths; ++i) {
        SceneObject& rig = Marker(engine, std::to_string(i), &rigs, {0, 40, 50.0f * static_cast<float>(i)});
        rig.SetActive(false);
        kreo.CameraPosOrbital.push_back(&rig);
        SceneObject& eye = Marker(engine, std::to_string(i), &fps, {0, 2, 50.0f * static_cast<float>(i)});
        eye.AddComponent<platform::Camera>();
        eye.SetActive(false);
        kreo.AllFPSCamera.push_back(&eye);
    }
    SceneObject& dolly = engine.CreateObject("CameraPosDolly");
    // Order matters: the start is entry 0 and the end entry 1.
    kreo.CameraPosDolly = {&Marker(engine, "Start", &dolly, {-200, 50, 0}),
                           &Marker(engine, "End", &dolly, {200, 50, 0})};
    engine.CreateObject("CameraView").AddComponent<platform::Joystick>().joystickName =
        ControllerKreo::CameraViewJoystick;

    SceneObject& hud = engine.CreateObject("Hud");
    hud.AddComponent<platform::Canvas>();
    // Fills the part that both upgrade panels share through their base type. The labels and the
    // button become children of the panel's own object, and the prefix keeps their names apart, as
    // in "StationBuy" and "VagonBuy".
    auto panel = [&](UpgradeContainer& added, typeUpgrade kind, const std::string& name) {
        added.curUpgrade = kind;
        added.mainLabel = &engine.CreateObject(name + "Name", &added.Object()).AddComponent<platform::TextLabel>();
        added.costLabel = &engine.CreateObject(name + "Cost", &added.Object()).AddComponent<platform::TextLabel>();
        SceneObject& button = engine.CreateObject(name + "Buy", &added.Object());
        button.AddComponent<platform::UiRect>().Anchor({0.5f, 0.5f}, {200, 100});
        added.btUpgrade = &button.AddComponent<platform::Image>();
    };
    auto& stationPanel = engine.CreateObject("StationPanel", &hud).AddComponent<UpgradeContainerStation>();
    panel(stationPanel, typeUpgrade::station, "Station");
    kreo.UpgradeContainerStation = &stationPanel;
    auto& vagonPanel = engine.CreateObject("VagonPanel", &hud).AddComponent<UpgradeContainerVagon>();
    panel(vagonPanel, typeUpgrade::vagon, "Vagon");
    kreo.UpgradeContainerVagon = &vagonPanel;
    auto label = [&](const char* name) { return &engine.CreateObject(name, &hud).AddComponent<platform::TextLabel>(); };
    kreo.VagonLvlLabel = label("VagonLvlLabel");
    kreo.StationLvlLabel = label("StationLvlLabel");
    kreo.VagonCostLabel = label("VagonCostLabel");
    kreo.StationCostLabel = label("StationCostLabel");
    SceneObject& kreoPanel = engine.CreateObject("KreoPanel", &hud);
    kreoPanel.AddComponent<platform::UiRect>().Anchor({0.5f, 0.5f}, {600, 400});
    // The panel's object stays active but is scaled to nothing, so it takes up no room on screen
    // at the start.
    kreoPanel.SetLocalScale(Vector3::Zero());
    kreo.KreoPanel = &kreoPanel.AddComponent<platform::Image>();

    // Path 1 is the main line, on show from the start; paths 2 to 4 wait inactive, their decorations standing.
    SceneObject& path1 = engine.CreateObject("Path1");
    auto& stationsController = path1.AddComponent<StationsController>();
    kreo.AllStationForPath_1 = Stations(engine, path1, 0);
    stationsController.allStation = kreo.AllStationForPath_1;
    SceneObject& decorations = engine.CreateObject("Decorations");
    // Pointers to the lists let the loop assign each one by index. Path 1 has no entry, so path
    // index k uses slot k - 1.
    std::vector<Station*>* stationLists[] = {&kreo.AllStationForPath_2, &kreo.AllStationForPath_3,
                                             &kreo.AllStationForPath_4};
    // k is the zero-based path index, while object names count from 1: k = 1 makes "Path2", fills
    // AllStationForPath_2 and lands in AllPath[0]. The fixture's PathObject relies on that shift.
    for (int k = 1; k < Paths; ++k) {
        SceneObject& path = engine.CreateObject("Path" + std::to_string(k + 1));
        auto& removal = path.AddComponent<DisablingObjects>();
        for (int d = 0; d < DecorationsPerPath; ++d) {
            // The trees hang under the shared decorations object and not under the path, so
            // switching the path off below leaves them standing.
            removal.WhatNeedDisablingObjects.push_back(
                &Marker(engine, "Tree" + std::to_string(k + 1) + "_" + std::to_string(d), &decorations,
                        {1.0f * static_cast<float>(d), 0, 50.0f * static_cast<float>(k)}));
        }
        *stationLists[k - 1] = Stations(engine, path, k);
        path.SetActive(false);
        kreo.AllPath.push_back(&removal);
    }

    // The main train stays active and is not added to AllTrain, so AllTrain[0] is "Train2".
    SceneObject& mainTrain = engine.CreateObject("Train");
    auto& trainController = mainTrain.AddComponent<TrainController>();
    kreo.AllVagonForPath_1 = Wagons(engine, mainTrain, 0);
    trainController.allVagons = kreo.AllVagonForPath_1;
    std::vector<Vagon*>* wagonLists[] = {&kreo.AllVagonForPath_2, &kreo.AllVagonForPath_3, &kreo.AllVagonForPath_4};
    for (int k = 1; k < Paths; ++k) {
        SceneObject& train = engine.CreateObject("Train" + std::to_string(k + 1));
        *wagonLists[k - 1] = Wagons(engine, train, k);
        // The full showcase test expects these trains and the paths to be active at its end, which
        // proves something only because they start inactive.
        train.SetActive(false);
        kreo.AllTrain.push_back(&train);
    }

    SceneObject& vehicles = engine.CreateObject("Vehicles");
    for (int m = 0; m < Models; ++m) {
        // The first two models go under the vehicles object, later ones under "Train2". The train
        // loop must therefore have run already, or AllTrain[0] would not exist.
        SceneObject& model = engine.CreateObject("Bullet" + std::to_string(m), m < 2 ? &vehicles : kreo.AllTrain[0]);
        model.AddComponent<platform::MeshRenderer>();
        auto& animator = model.AddComponent<platform::Animator>();
        // Five states named "0" to "4", each with its own colour: state 1 has red 0.2 and green
        // 0.8, state 4 the reverse.
        for (int s = 0; s <= 4; ++s) {
            const float shade = 0.2f * static_cast<float>(s);
            animator.states.push_back({std::to_string(s), platform::Color{shade, 1.0f - shade, 0.5f, 1}, 0.0f});
        }
        auto& play = model.AddComponent<VehBulletAnimationPlay>();
        play.SelfAnimator = &animator;
        kreo.AllVehBulletAnimationPlay.push_back(&play);
    }

    // Runs last, so configure sees the fully wired controller and can override anything set above.
    // An empty one, the default in the fixture's Start, is skipped.
    if (configure) {
        configure(kreo);
    }
}

}  // namespace corvalen::testing

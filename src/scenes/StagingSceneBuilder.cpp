// The staging scene, in the creation order it needs: the economy first, the staging controller next, then the
// stations and wagons, whose start-up asks whether the controller exists.
#include "scenes/StagingSceneBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "creative/ControllerKreo.h"
#include "creative/VehBulletAnimationPlay.h"
#include "economy/GameController.h"
#include "interface/BurstEffect.h"
#include "interface/SoundController.h"
#include "interface/UpgradeContainerStation.h"
#include "interface/UpgradeContainerVagon.h"
#include "platform/math/FloatMath.h"
#include "platform/scene/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/PathFollower.h"
#include "platform/core/Templates.h"
#include "platform/scene/TrackPath.h"
#include "platform/ui/UiRect.h"
#include "scenes/Mesh.h"
#include "scenes/SoundCues.h"
#include "scenes/TrainBuilder.h"
#include "scenes/UiBuilder.h"
#include "progress/WorldPalette.h"
#include "train/DisablingObjects.h"
#include "train/Station.h"
#include "train/StationsController.h"
#include "train/TrainController.h"
#include "train/TrainSpeed.h"
#include "train/Vagon.h"

namespace corvalen {

using platform::Color;
using platform::Engine;
using platform::MeshShape;
using platform::Quaternion;
using platform::SceneObject;
using platform::Vector3;

namespace {

// Builds the staging scene from code: four looped tracks with stations and trains, cameras,
// vehicles, and the panel that drives them. ControllerKreo is the hub: it is made first, and each
// later step creates objects and stores pointers to them in its lists. Paths are numbered from 0
// in the code and from 1 in object names and captions. Path 0 is active from the start, while the
// others are built in full and then switched off. Tracks must exist before the trains that run on
// them.
constexpr float Pi = 3.14159265f;
constexpr float Radius = 24.0f;
const Color Gold{1.0f, 0.83f, 0.25f, 1};

// The four tracks sit in a square, path 1 nearest the viewer.
Vector3 CentreOf(int path) {
    // The path number is zero-based here. Paths 0 to 3 lie at (-32, -32), (32, -32), (-32, 32) and
    // (32, 32) in x and z. The cameras stand on the negative z side, which makes paths 0 and 1 the
    // near pair.
    const float x = (path % 2 == 0) ? -32.0f : 32.0f;
    const float z = (path < 2) ? -32.0f : 32.0f;
    return {x, 0, z};
}

void RegisterEffect(Engine& engine, const char* name, Color color) {
    // The factory keeps the name as a bare pointer, so the text has to outlive the registration;
    // pass a constant, not the characters of a temporary string.
    platform::Templates::Of(engine).Register(name, [name, color](Engine& e, SceneObject* parent) -> SceneObject& {
        SceneObject& effect = e.CreateObject(name, parent);
        Mesh(effect, MeshShape::Sphere, color, {2.5f, 2.5f, 2.5f}, {0, 1.5f, 0});
        effect.AddComponent<BurstEffect>().destroyAtEnd = true;
        return effect;
    });
}

// A point of a track's loop, from its centre, by its angle (0 at the far side, Pi at the viewer's).
Vector3 TrackPoint(float angle) {
    // The loop is an ellipse 24 wide in x and 16.8 deep in z, measured from the centre. Angle 0
    // gives (0, 0, 16.8), and Pi gives (0, 0, -16.8).
    return {Radius * platform::FloatMath::Sin(angle), 0, Radius * 0.7f * platform::FloatMath::Cos(angle)};
}

platform::TrackPath& Track(Engine& engine, SceneObject& parent, int path) {
    SceneObject& object = engine.CreateObject("Track", &parent);
    // The control points below are offsets from the loop's centre, so the object itself is moved
    // there. Without this all four tracks would lie on top of each other at the origin.
    object.SetPosition(CentreOf(path));
    std::vector<Vector3> points;
    // Twenty points, 18 degrees apart. The last one is at 342 degrees, so the starting point is
    // not entered twice.
    for (int i = 0; i < 20; ++i) {
        points.push_back(TrackPoint(static_cast<float>(i) * 2.0f * Pi / 20.0f));
    }
    auto& track = object.AddComponent<platform::TrackPath>();
    track.SetControlPoints(points);
    return track;
}

std::vector<Station*> Stations(Engine& engine, SceneObject& parent, platform::TrackPath& track, int path,
                               const WorldPalette& palette) {
    std::vector<Station*> stations;
    const platform::Spline& spline = track.WorldSpline();
    for (int i = 0; i < StagingSceneBuilder::StationsOfPath[path]; ++i) {
        // Stations are spaced evenly by distance along the loop. With four of them they would
        // stand at 0, a quarter, a half and three quarters of the length; the full length is left
        // out because it is the starting point again.
        const double at = spline.Length() * static_cast<double>(i) / StagingSceneBuilder::StationsOfPath[path];
        const Vector3 tangent = spline.TangentAt(at);
        SceneObject& object = engine.CreateObject("Station" + std::to_string(i + 1), &parent);
        object.SetPosition(spline.PointAt(at));
        // Turned along the track, so that local x runs across the rails. The trigger's 6 units
        // then span the track, and the building's offset of -5 sets it to one side wherever the
        // station stands on the curve.
        object.SetRotation(Quaternion::LookRotation(tangent));
        auto& trigger = object.AddComponent<platform::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {6, 4, 4};
        SceneObject& building = engine.CreateObject("Building", &object);
        building.SetLocalPosition({-5.0f, 0, 0});
        Mesh(building, MeshShape::Box, palette.station, {3.5f, 3, 5}, {0, 1.5f, 0});
        auto& station = object.AddComponent<Station>();
        // The path supplies the hundreds: the first station of path 0 is "1", and the third of
        // path 2 is "203". The ids stay distinct as long as a path has no more than 100 stations.
        station.Id = std::to_string(path * 100 + i + 1);
        stations.push_back(&station);
    }
    return stations;
}

SceneObject& Marker(Engine& engine, const std::string& name, SceneObject* parent, Vector3 position,
                    Quaternion rotation) {
    SceneObject& object = engine.CreateObject(name, parent);
    // Set after the object has its parent. The parents used here are freshly made group objects
    // that are never moved, so the positions passed in can be read as scene positions.
    object.SetPosition(position);
    object.SetRotation(rotation);
    return object;
}

Quaternion Looking(Vector3 from, Vector3 at) { return Quaternion::LookRotation(at - from); }

// The economy, the sound and the staging controller, with the effects it plays, on one object; and the ground.
ControllerKreo& BuildControllers(Engine& engine, const WorldPalette& palette) {
    RegisterEffect(engine, StagingSceneBuilder::BuyEffect, Gold);
    RegisterEffect(engine, StagingSceneBuilder::DecorationEffect, Color{0.9f, 0.9f, 0.9f, 1});
    SceneObject& controllers = engine.CreateObject("Controllers");
    controllers.AddComponent<GameController>();
    SoundCues::Fill(controllers.AddComponent<SoundController>());
    auto& kreo = controllers.AddComponent<ControllerKreo>();
    kreo.BuyObjectVFX = StagingSceneBuilder::BuyEffect;
    kreo.DisablingObjectVFX = StagingSceneBuilder::DecorationEffect;
    Mesh(engine.CreateObject("Ground"), MeshShape::Plane, palette.ground, {200, 1, 200});
    return kreo;
}

// The main camera that glides, five top-down positions, an orbital rig and a first-person camera per path, and the
// two ends of the dolly.
void BuildCameras(Engine& engine, ControllerKreo& kreo) {
    const Vector3 start{0, 120, -110};
    SceneObject& mainCamera = Marker(engine, "MainCamera", nullptr, start, Looking(start, Vector3::Zero()));
    mainCamera.SetTag("MainCamera");
    kreo.MainCamera = &mainCamera.AddComponent<platform::Camera>();
    SceneObject& positions = engine.CreateObject("CameraPos");
    // Entry 0 repeats the main camera's starting view, so the view of path n, counted from 1, is
    // entry n. CameraPosOrbital and AllFPSCamera have no such extra entry, and there path n is
    // entry n - 1.
    kreo.CameraPos.push_back(&Marker(engine, "0", &positions, start, Looking(start, Vector3::Zero())));
    for (int path = 0; path < StagingSceneBuilder::Paths; ++path) {
        const Vector3 above = CentreOf(path) + Vector3{0, 60, -40};
        kreo.CameraPos.push_back(
            &Marker(engine, std::to_string(path + 1), &positions, above, Looking(above, CentreOf(path))));
    }
    SceneObject& rigs = engine.CreateObject("CameraPosOrbital");
    SceneObject& eyes = engine.CreateObject("AllFPSCamera");
    for (int path = 0; path < StagingSceneBuilder::Paths; ++path) {
        // Lower and further back than the top-down position: 35 up and 45 back, against 60 up and
        // 40 back. Both look at the centre of the loop.
        const Vector3 rigAt = CentreOf(path) + Vector3{0, 35, -45};
        SceneObject& rig = Marker(engine, std::to_string(path), &rigs, rigAt, Looking(rigAt, CentreOf(path)));
        rig.SetActive(false);
        kreo.CameraPosOrbital.push_back(&rig);
        // The eye stands just outside the track at the viewer's side and looks along it, round the curve ahead
        // and on at the world. Tagged as a main camera, it is the view drawn while it is the one switched on.
        const Vector3 eyeAt = CentreOf(path) + TrackPoint(Pi - 0.35f) + Vector3{0, 2.5f, -2.5f};
        // The target lies 0.95 radians further round the loop than the eye. Relative to the
        // centre, the eye is at about (8.2, 2.5, -18.3) and the target at about (-13.6, 1, -13.9),
        // so the view runs along the near side towards negative x.
        const Vector3 ahead = CentreOf(path) + TrackPoint(Pi + 0.6f) + Vector3{0, 1.0f, 0};
        SceneObject& eye = Marker(engine, std::to_string(path), &eyes, eyeAt, Looking(eyeAt, ahead));
        eye.SetTag("MainCamera");
        eye.AddComponent<platform::Camera>();
        // All the eye cameras start switched off, which leaves MainCamera as the one active camera
        // when the scene opens.
        eye.SetActive(false);
        kreo.AllFPSCamera.push_back(&eye);
    }
    SceneObject& dolly = engine.CreateObject("CameraPosDolly");
    // Start comes first and End second. The two mirror each other across x = 0 at the same height
    // and depth, and both face the origin.
    kreo.CameraPosDolly = {&Marker(engine, "Start", &dolly, {-90, 45, -70}, Looking({-90, 45, -70}, Vector3::Zero())),
                           &Marker(engine, "End", &dolly, {90, 45, -70}, Looking({90, 45, -70}, Vector3::Zero()))};
}

// The upgrade panels the staging controller buys through: there to be found, never seen.
void BuildHiddenPanels(Engine& engine, UiBuilder& ui, SceneObject& hud, ControllerKreo& kreo) {
    // Gives a panel the labels and image its container points to, in a clear colour. The lambda
    // captures by reference and is only called inside this function, so those references stay
    // valid.
    auto hiddenPanel = [&](UpgradeContainer& added, typeUpgrade kind, const std::string& name, float y) {
        added.Object().AddComponent<platform::UiRect>().Anchor({0.5f, y}, {10, 10});
        added.curUpgrade = kind;
        added.mainLabel = &ui.Text(name + "Name", added.Object(), {0.5f, 0.5f}, {10, 10}, 1, Color::Clear());
        added.costLabel = &ui.Text(name + "Cost", added.Object(), {0.5f, 0.5f}, {10, 10}, 1, Color::Clear());
        added.btUpgrade = &ui.Panel(name + "Pulse", added.Object(), {0.5f, 0.5f}, {10, 10}, Color::Clear());
        // A clear image could still catch presses meant for the controls beneath it, so it is
        // taken out of hit testing.
        added.btUpgrade->raycastTarget = false;
    };
    auto& stationPanel = engine.CreateObject("StationPanel", &hud).AddComponent<UpgradeContainerStation>();
    hiddenPanel(stationPanel, typeUpgrade::station, "Station", 0.02f);
    // The controller gets a plain pointer; the component belongs to its scene object under the
    // HUD. The same holds for the wagon panel below.
    kreo.UpgradeContainerStation = &stationPanel;
    auto& vagonPanel = engine.CreateObject("VagonPanel", &hud).AddComponent<UpgradeContainerVagon>();
    hiddenPanel(vagonPanel, typeUpgrade::vagon, "Vagon", 0.02f);
    kreo.UpgradeContainerVagon = &vagonPanel;
}

// The MENU button and the staging panel it opens: the two levels and costs, and the controls two by two.
void BuildStagingPanel(UiBuilder& ui, SceneObject& hud, ControllerKreo& kreo, const WorldPalette& palette) {
    platform::Image& menu = ui.ButtonWith(
        "OpenKreoPanel", hud, {}, {180, 90}, palette.accent, "MENU", kreo, [&kreo] { kreo.OpenKreoPanel(); }, 34);
    UiBuilder::Pin(menu.Object(), {0.0f, 1.0f}, {40, -51});
    platform::Image& panel = ui.Panel("KreoPanel", hud, {0.5f, 0.5f}, {900, 1000}, palette.hudPanel, 40);
    // Starts at scale zero: the panel and its controls exist and can be wired up, but take no room
    // on screen until the panel is scaled up.
    panel.Object().SetLocalScale(Vector3::Zero());
    kreo.KreoPanel = &panel;
    SceneObject& p = panel.Object();
    kreo.StationLvlLabel = &ui.Text("StationLvlLabel", p, {0.3f, 0.9f}, {400, 70}, 40, Color::White());
    kreo.StationCostLabel = &ui.Text("StationCostLabel", p, {0.3f, 0.83f}, {400, 60}, 36, Gold);
    kreo.VagonLvlLabel = &ui.Text("VagonLvlLabel", p, {0.7f, 0.9f}, {400, 70}, 40, Color::White());
    kreo.VagonCostLabel = &ui.Text("VagonCostLabel", p, {0.7f, 0.83f}, {400, 60}, 36, Gold);
    struct Control {
        const char* name;
        const char* caption;
        void (ControllerKreo::*action)();
    };
    // The order decides the layout: entries fill the rows from left to right, two to a row. Keep
    // the closing control last, because the loop gives the last entry the inactive colour.
    const Control controls[] = {
        {"UpgradeStation", "STATION", &ControllerKreo::UpgradeStation},
        {"UpgradeVagon", "WAGON", &ControllerKreo::UpgradeVagon},
        {"PlayKreo", "SHOWCASE", &ControllerKreo::PlayKreo},
        {"SwitchCameraTopDown", "TOP VIEW", &ControllerKreo::SwitchCameraTopDown},
        {"SwitchFPSCamera", "EYE VIEW", &ControllerKreo::SwitchFPSCamera},
        {"PlayVehBulletAnimation", "ANIMATE", &ControllerKreo::PlayVehBulletAnimation},
        {"ReloadScene", "RESET", &ControllerKreo::ReloadScene},
        {"CloseKreoPanel", "CLOSE", &ControllerKreo::CloseKreoPanel},
    };
    // The remainder picks the column and the whole-number division the row. Entry 5 lands in the
    // right column at 0.72, in row 2 at 0.66 - 0.30 = 0.36. The eight entries take four rows, the
    // lowest at 0.21; a ninth would open a fifth row at 0.06.
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        // A copy, because the press handler runs long after this function and its local array are
        // gone. The controller is captured by reference instead and has to live as long as the
        // buttons.
        const Control control = controls[i];
        const float x = i % 2 == 0 ? 0.28f : 0.72f;
        const float y = 0.66f - 0.15f * static_cast<float>(i / 2);
        ui.ButtonWith(
            control.name, p, {x, y}, {360, 120},
            i + 1 == std::size(controls) ? palette.buttonInactive : palette.buttonActive, control.caption, kreo,
            [&kreo, control] { (kreo.*control.action)(); }, 38);
    }
}

// The staging panel, its labels and its controls, with the camera joystick.
void BuildHud(Engine& engine, ControllerKreo& kreo, const WorldPalette& palette) {
    UiBuilder ui(engine);
    SceneObject& hud = engine.CreateObject("Hud");
    hud.AddComponent<platform::Canvas>();
    // Pinned to the safe area's corners, the panel in the middle: whole on every screen, landscape included.
    auto& joystick = ui.Panel("CameraView", hud, {}, {260, 260}, Color{1, 1, 1, 0.25f}, 130);
    UiBuilder::Pin(joystick.Object(), {1.0f, 0.0f}, {-64, 100});
    // The name comes from the controller's own constant, so the stick and the code that looks it
    // up cannot drift apart.
    joystick.Object().AddComponent<platform::Joystick>().joystickName = ControllerKreo::CameraViewJoystick;
    BuildHiddenPanels(engine, ui, hud, kreo);
    BuildStagingPanel(ui, hud, kreo, palette);
}

// Maps a zero-based path to the controller's separately named lists. The array is local, but the
// pointer returned leads to a member of the controller and stays valid after the call. The path
// must be 0 to 3, as nothing checks it here.
std::vector<Station*>* StationsOf(ControllerKreo& kreo, int path) {
    std::vector<Station*>* lists[] = {&kreo.AllStationForPath_1, &kreo.AllStationForPath_2, &kreo.AllStationForPath_3,
                                      &kreo.AllStationForPath_4};
    return lists[path];
}

// The wagon counterpart of StationsOf, with the same range of 0 to 3. A fifth path would need a
// new entry in both.
std::vector<Vagon*>* WagonsOf(ControllerKreo& kreo, int path) {
    std::vector<Vagon*>* lists[] = {&kreo.AllVagonForPath_1, &kreo.AllVagonForPath_2, &kreo.AllVagonForPath_3,
                                    &kreo.AllVagonForPath_4};
    return lists[path];
}

// The four paths, each a track and its stations. Path 1 is the main line, on show from the start; paths 2 to 4
// wait inactive, their decorations standing. Returns the tracks.
std::vector<platform::TrackPath*> BuildPaths(Engine& engine, ControllerKreo& kreo, const WorldPalette& palette) {
    std::vector<platform::TrackPath*> tracks;
    // The trees hang under this separate object and not under their path, so switching a path off
    // leaves its trees standing.
    SceneObject& decorations = engine.CreateObject("Decorations");
    for (int path = 0; path < StagingSceneBuilder::Paths; ++path) {
        SceneObject& pathObject = engine.CreateObject("Path" + std::to_string(path + 1));
        platform::TrackPath& track = Track(engine, pathObject, path);
        // Pushed for every path, the inactive ones included, so an index into the result is the
        // path number. BuildTrains relies on that.
        tracks.push_back(&track);
        *StationsOf(kreo, path) = Stations(engine, pathObject, track, path, palette);
        if (path == 0) {
            // Has to follow the line that fills the list, or the main line's controller would be
            // handed an empty one. Path 0 then skips the rest of the loop: it has no trees to
            // clear and stays active.
            pathObject.AddComponent<StationsController>().allStation = kreo.AllStationForPath_1;
            continue;
        }
        auto& removal = pathObject.AddComponent<DisablingObjects>();
        for (int d = 0; d < 6; ++d) {
            // Six trees, 60 degrees apart, on an ellipse of 10 by 7 well inside the track's 24 by
            // 16.8. Tree 2, for example, stands about 8.7 along x and 3.5 along z from the centre.
            const float angle = static_cast<float>(d) * Pi / 3.0f;
            SceneObject& tree =
                engine.CreateObject("Tree" + std::to_string(path + 1) + "_" + std::to_string(d + 1), &decorations);
            tree.SetPosition(CentreOf(path) + Vector3{10.0f * platform::FloatMath::Sin(angle), 0,
                                                      7.0f * platform::FloatMath::Cos(angle)});
            Mesh(tree, MeshShape::Cone, palette.tree, {3, 6, 3}, {0, 3, 0});
            removal.WhatNeedDisablingObjects.push_back(&tree);
        }
        // Switches off the track and stations with it, as they are children of this object.
        pathObject.SetActive(false);
        // Only paths 1 to 3 reach this line, so entry 0 of AllPath is path 1, the one named
        // "Path2". AllTrain is filled with the same shift, which keeps the two lists in step.
        kreo.AllPath.push_back(&removal);
    }
    return tracks;
}

// A train on each track: the main line's runs from the start, the others wait inactive at their own speed.
void BuildTrains(Engine& engine, ControllerKreo& kreo, const std::vector<platform::TrackPath*>& tracks,
                 const WorldPalette& palette) {
    SceneObject& mainTrain = engine.CreateObject("Train");
    auto& speed = mainTrain.AddComponent<TrainSpeed>();
    auto& trainController = mainTrain.AddComponent<TrainController>();
    trainController._TrainSpeed = &speed;
    // One set of options serves all the trains. The main train is built with the default first id
    // and speed; the loop below then changes those two and keeps the wagon count.
    TrainBuilder::Options cars;
    cars.wagons = StagingSceneBuilder::WagonsPerTrain;
    *WagonsOf(kreo, 0) = TrainBuilder::Build(engine, mainTrain, *tracks[0], palette, cars);
    // Read only after the build above has filled the list, so the controller starts with the main
    // train's wagons.
    trainController.allVagons = kreo.AllVagonForPath_1;
    for (int path = 1; path < StagingSceneBuilder::Paths; ++path) {
        SceneObject& train = engine.CreateObject("Train" + std::to_string(path + 1));
        // Wagon ids follow the stations' scheme, with the path as the hundreds: the trains of
        // paths 1, 2 and 3 start at 101, 201 and 301.
        cars.firstId = path * 100 + 1;
        cars.speed = StagingSceneBuilder::SecondTrainsSpeed;
        *WagonsOf(kreo, path) =
            TrainBuilder::Build(engine, train, *tracks[static_cast<std::size_t>(path)], palette, cars);
        // The train is an object of its own and not a child of its path, so it has to be switched
        // off here as well, and switching the path on does not bring it back.
        train.SetActive(false);
        kreo.AllTrain.push_back(&train);
    }
}

// Vehicle models beside the tracks, each with an animator whose states tint and turn it.
void BuildVehicles(Engine& engine, ControllerKreo& kreo, const WorldPalette& palette) {
    SceneObject& vehicles = engine.CreateObject("Vehicles");
    // One model for each track, since the index also goes to CentreOf, which knows four places.
    // Each model stands at the centre of its loop, within the ring of trees where there is one.
    for (int m = 0; m < 4; ++m) {
        SceneObject& model = engine.CreateObject("Bullet" + std::to_string(m + 1), &vehicles);
        model.SetPosition(CentreOf(m) + Vector3{0, 0, 0});
        Mesh(model, MeshShape::Capsule, palette.locomotive, {2.5f, 2.5f, 8}, {0, 1.5f, 0});
        auto& animator = model.AddComponent<platform::Animator>();
        // Five states named "0" to "4". State 0 is the untinted start with no turn; each further
        // state loses 0.1 of red, gains 0.2 of green and adds 30 to the turn. State 2 comes to red
        // 0.7, green 0.7 and a turn of 60.
        for (int s = 0; s <= 4; ++s) {
            const float shade = 0.2f * static_cast<float>(s);
            animator.states.push_back({std::to_string(s), Color{0.9f - shade * 0.5f, 0.3f + shade, 0.4f, 1},
                                       s == 0 ? 0.0f : 30.0f * static_cast<float>(s)});
        }
        auto& play = model.AddComponent<VehBulletAnimationPlay>();
        // The animator is added and given its states first, so the player component is handed one
        // that is already complete.
        play.SelfAnimator = &animator;
        kreo.AllVehBulletAnimationPlay.push_back(&play);
    }
}

}  // namespace

void StagingSceneBuilder::Build(Engine& engine) {
    // The staging scene has no row of its own in the world table and borrows the colours of world
    // 1. The track shape in that palette is not used here, because TrackPoint has its own radii.
    const WorldPalette palette = WorldPalette::Of(1);
    ControllerKreo& kreo = BuildControllers(engine, palette);
    BuildCameras(engine, kreo);
    BuildHud(engine, kreo, palette);
    // The pointers lead to components owned by the scene's objects. The vector itself is only
    // needed to hand the tracks on to BuildTrains.
    const std::vector<platform::TrackPath*> tracks = BuildPaths(engine, kreo, palette);
    BuildTrains(engine, kreo, tracks, palette);
    BuildVehicles(engine, kreo, palette);
}

}  // namespace corvalen

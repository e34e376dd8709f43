// The world scene, in the creation order the game relies on: the world controller first, then the economy,
// sound and video dispatcher, then the interface, the stations and the train.
#include "scenes/WorldSceneBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "economy/GameController.h"
#include "interface/AccessSettings.h"
#include "interface/BurstEffect.h"
#include "interface/CamController.h"
#include "interface/CameraFit.h"
#include "interface/LookAtCamera.h"
#include "interface/PlayerFeedback.h"
#include "interface/Rotate.h"
#include "interface/QrPicture.h"
#include "interface/SettingsWindow.h"
#include "interface/SoundController.h"
#include "interface/SettingSwitch.h"
#include "interface/UiController.h"
#include "interface/UpgradeContainerSpeed.h"
#include "interface/UpgradeContainerStation.h"
#include "interface/UpgradeContainerTicket.h"
#include "interface/UpgradeContainerVagon.h"
#include "interface/Window.h"
#include "interface/WindowsController.h"
#include "platform/math/FloatMath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/PathFollower.h"
#include "platform/core/Templates.h"
#include "platform/scene/TrackPath.h"
#include "platform/ui/UiRect.h"
#include "progress/OfflineEarn.h"
#include "progress/PushController.h"
#include "progress/TimeTravelController.h"
#include "progress/WorldController.h"
#include "progress/WorldMemory.h"
#include "progress/WorldTable.h"
#include "progress/WorldUiConainer.h"
#include "scenes/SoundCues.h"
#include "scenes/TrainBuilder.h"
#include "scenes/UiBuilder.h"
#include "progress/WorldPalette.h"
#include "services/AdsController.h"
#include "services/FacebookController.h"
#include "services/GameAnalyticsController.h"
#include "train/DisablingObjects.h"
#include "train/FareLabelTemplate.h"
#include "train/PoolObject.h"
#include "train/PoolSetup.h"
#include "train/Station.h"
#include "train/StationsController.h"
#include "train/TapToSpeed.h"
#include "train/TrainController.h"
#include "train/TrainSpeed.h"
#include "train/Vagon.h"
#include "train/X2SpeedController.h"

namespace corvalen {

using platform::Color;
using platform::Engine;
using platform::MeshShape;
using platform::Quaternion;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float Pi = 3.14159265f;
const Color White{1, 1, 1, 1};
const Color Gold{1.0f, 0.83f, 0.25f, 1};
const Color Shadow{0, 0, 0, 0.35f};

platform::MeshRenderer& Mesh(SceneObject& object, MeshShape shape, Color color, Vector3 size = Vector3::One(),
                             Vector3 offset = Vector3::Zero()) {
    auto& mesh = object.AddComponent<platform::MeshRenderer>();
    mesh.shape = shape;
    mesh.color = color;
    mesh.size = size;
    mesh.offset = offset;
    return mesh;
}

float Shape(float v, float squareness) {
    const float exponent = 1.0f - 0.55f * squareness;
    return (v < 0.0f ? -1.0f : 1.0f) * platform::FloatMath::Pow(std::fabs(v), exponent);
}

std::vector<Vector3> LoopPoints(const WorldPalette& palette) {
    std::vector<Vector3> points;
    constexpr int Count = 28;
    for (int i = 0; i < Count; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * Pi / Count;
        points.push_back({palette.radiusX * Shape(platform::FloatMath::Sin(angle), palette.squareness), 0.0f,
                          palette.radiusZ * Shape(platform::FloatMath::Cos(angle), palette.squareness)});
    }
    return points;
}

struct Landscape {
    platform::TrackPath* path = nullptr;
    platform::Camera* rideCamera = nullptr;
    platform::PathFollower* rideRig = nullptr;
    std::vector<platform::Camera*> cameras;
};

Landscape BuildLandscape(Engine& engine, const WorldPalette& palette) {
    Landscape land;
    // The ground reaches past every camera's view on every screen shape: the meadow under the loop, a ring of
    // tiles of the same size around it (shaded as finely as the meadow, so no seam shows where the haze grows),
    // and beyond them four wide fields out to the horizon, so the ground's far edge is the horizon itself and
    // no sky shows below it.
    const Vector3 tile{palette.radiusX * 4, 1, palette.radiusZ * 5};
    SceneObject& ground = engine.CreateObject("Ground");
    Mesh(ground, MeshShape::Plane, palette.ground, tile, {0, -0.05f, 0});
    for (int row = -WorldSceneBuilder::GroundRing; row <= WorldSceneBuilder::GroundRing; ++row) {
        for (int column = -WorldSceneBuilder::GroundRing; column <= WorldSceneBuilder::GroundRing; ++column) {
            if (row == 0 && column == 0) {
                continue;
            }
            SceneObject& more = engine.CreateObject("GroundTile", &ground);
            more.SetLocalPosition({tile.x * static_cast<float>(column), 0, tile.z * static_cast<float>(row)});
            Mesh(more, MeshShape::Plane, palette.ground, tile, {0, -0.05f, 0});
        }
    }
    const float nearX = tile.x * (static_cast<float>(WorldSceneBuilder::GroundRing) + 0.5f);
    const float nearZ = tile.z * (static_cast<float>(WorldSceneBuilder::GroundRing) + 0.5f);
    const float far = WorldSceneBuilder::HorizonReach;
    const auto field = [&](Vector3 centre, Vector3 size) {
        SceneObject& more = engine.CreateObject("Horizon", &ground);
        more.SetLocalPosition(centre);
        Mesh(more, MeshShape::Plane, palette.ground, size, {0, -0.05f, 0});
    };
    field({0, 0, (nearZ + far) * 0.5f}, {2 * far, 1, far - nearZ});
    field({0, 0, -(nearZ + far) * 0.5f}, {2 * far, 1, far - nearZ});
    field({(nearX + far) * 0.5f, 0, 0}, {far - nearX, 1, 2 * nearZ});
    field({-(nearX + far) * 0.5f, 0, 0}, {far - nearX, 1, 2 * nearZ});

    SceneObject& track = engine.CreateObject("Track");
    land.path = &track.AddComponent<platform::TrackPath>();
    land.path->SetControlPoints(LoopPoints(palette));

    // Taps count on a flat area just above the train and the stations, so the nearest hit of a tap is it.
    SceneObject& tapArea = engine.CreateObject("TapArea");
    tapArea.SetTag(TapToSpeed::ZoneTag);
    tapArea.SetPosition({0, 7.5f, 0});
    tapArea.AddComponent<platform::BoxCollider>().size = {palette.radiusX * 2 + 24, 0.2f, palette.radiusZ * 2 + 24};

    // Scenery: spinning windmills and a few hills.
    for (int i = 0; i < 3; ++i) {
        const float angle = 0.7f + static_cast<float>(i) * 2.1f;
        SceneObject& mill = engine.CreateObject("Windmill" + std::to_string(i + 1));
        mill.SetPosition({palette.radiusX * 1.35f * platform::FloatMath::Sin(angle), 0,
                          palette.radiusZ * 1.45f * platform::FloatMath::Cos(angle)});
        Mesh(mill, MeshShape::Cylinder, White, {2, 10, 2}, {0, 5, 0});
        SceneObject& blades = engine.CreateObject("Blades", &mill);
        blades.SetLocalPosition({0, 10, -1.2f});
        blades.SetLocalEulerAngles({90, 0, 0});
        Mesh(blades, MeshShape::Box, palette.accent, {9, 0.3f, 0.8f});
        blades.AddComponent<Rotate>();
    }
    for (int i = 0; i < 6; ++i) {
        const float angle = static_cast<float>(i) * Pi / 3.0f + 0.4f;
        SceneObject& hill = engine.CreateObject("Hill" + std::to_string(i + 1));
        hill.SetPosition({palette.radiusX * 1.9f * platform::FloatMath::Sin(angle), 0,
                          palette.radiusZ * 2.1f * platform::FloatMath::Cos(angle)});
        Mesh(hill, MeshShape::Sphere, palette.tree, {18, 7, 14});
    }

    // The camera that rides with the train, and two fixed views.
    SceneObject& rig = engine.CreateObject("CameraRig");
    land.rideRig = &rig.AddComponent<platform::PathFollower>();
    land.rideRig->path = land.path;
    land.rideRig->startOffset = -WorldSceneBuilder::TrainStart - 2.0f * TrainBuilder::CarSpacing;
    SceneObject& ride = engine.CreateObject("RideCamera", &rig);
    ride.SetTag("MainCamera");
    ride.SetLocalPosition({-16, 22, -26});
    ride.SetLocalRotation(Quaternion::LookRotation(Vector3{16, -22, 34}));
    land.rideCamera = &ride.AddComponent<platform::Camera>();
    land.rideCamera->farClipPlane = WorldSceneBuilder::ViewDistance;
    land.cameras.push_back(land.rideCamera);

    auto fixed = [&](const char* name, Vector3 position) {
        SceneObject& object = engine.CreateObject(name);
        object.SetTag("MainCamera");
        object.SetPosition(position);
        object.SetRotation(Quaternion::LookRotation(Vector3::Zero() - position));
        auto& camera = object.AddComponent<platform::Camera>();
        camera.farClipPlane = WorldSceneBuilder::ViewDistance;
        // The fixed views keep the whole loop in view, on every landscape screen too.
        auto& fit = object.AddComponent<CameraFit>();
        fit.camera = &camera;
        const platform::Spline& loop = land.path->WorldSpline();
        constexpr int Samples = 56;
        for (int i = 0; i < Samples; ++i) {
            fit.keepInView.push_back(loop.PointAt(loop.Length() * static_cast<double>(i) / Samples));
        }
        land.cameras.push_back(&camera);
        object.SetActive(false);
    };
    fixed("OverviewCamera", {0, palette.radiusX * 2.2f, -palette.radiusZ * 1.2f});
    fixed("SideCamera", {palette.radiusX * 1.6f, palette.radiusX * 0.7f, -palette.radiusZ * 1.6f});
    return land;
}

}  // namespace

void WorldSceneBuilder::Build(Engine& engine, int world) {
    const WorldPalette palette = WorldPalette::Of(world);
    FareLabelTemplate::Register(engine);
    UiBuilder ui(engine);

    // Controllers, the world's first.
    SceneObject& controllers = engine.CreateObject("Controllers");
    auto& worldController = controllers.AddComponent<WorldController>();
    worldController.CurrentIdWorld = world;
    controllers.AddComponent<GameController>();
    auto& sound = controllers.AddComponent<SoundController>();
    SoundCues::Fill(sound);
    controllers.AddComponent<AccessSettings>();
    controllers.AddComponent<PlayerFeedback>();
    controllers.AddComponent<AdsController>();
    controllers.AddComponent<WorldMemory>();
    controllers.AddComponent<PushController>();
    controllers.AddComponent<GameAnalyticsController>();
    controllers.AddComponent<FacebookController>();

    Landscape land = BuildLandscape(engine, palette);

    // The interface.
    SceneObject& hud = engine.CreateObject("Hud");
    hud.AddComponent<platform::Canvas>();
    auto& uiController = hud.AddComponent<UiController>();
    auto& windows = hud.AddComponent<WindowsController>();
    const Color panel = palette.hudPanel;
    const Color text = White;

    // The display is four groups pinned to the safe area's edges, each keeping its shape on every screen: the
    // top bar with the level, the money and the speed written inside it; the side column (worlds, time travel,
    // doubled speed) at the top-left; the camera column at the top-right; the upgrade panels along the bottom.
    SceneObject& topBar = ui.Panel("TopBar", hud, {}, {1040, 150}, panel, 40).Object();
    UiBuilder::Pin(topBar, {0.5f, 1.0f}, {0, -12});
    uiController.label_player_lvl = &ui.Text("Level", topBar, {0.13f, 0.63f}, {240, 70}, 44, text);
    // The money and the costs have room above and below their text, so larger text can grow them a quarter too.
    uiController.label_player_count_money = &ui.Text("Money", topBar, {0.5f, 0.68f}, {420, 94}, 64, Gold);
    auto& speedLabel = ui.Text("SpeedLabel", topBar, {0.87f, 0.63f}, {240, 70}, 40, text);
    platform::Image& barBack = ui.Panel("LevelBarBack", topBar, {0.5f, 0.2f}, {760, 30}, Shadow, 15);
    barBack.raycastTarget = false;
    uiController.progress_bar_player_lvl = &ui.Panel("LevelBar", topBar, {0.5f, 0.2f}, {760, 30}, palette.accent, 15);
    uiController.progress_bar_player_lvl->raycastTarget = false;
    uiController.progress_bar_player_lvl->SetFillAmount(0.0f);

    uiController.levelUP_button = &ui.ButtonWith(
        "LevelUpButton", hud, {}, {360, 110}, palette.buttonActive, "LEVEL UP!", uiController,
        [] {
            if (GameController::Instance != nullptr) {
                GameController::Instance->GetLevel();
            }
        },
        44);
    // Pinned by its centre, so it grows in about its middle.
    UiBuilder::Pin(uiController.levelUP_button->Object(), {0.5f, 1.0f}, {0, -269}).pivot = {0.5f, 0.5f};
    uiController.levelUP_button->Object().SetLocalScale({1, 0, 1});

    // World choice, time travel and doubled speed down the left; the camera on the right.
    SceneObject& sideColumn = ui.Group("SideColumn", hud, {}, {200, 505});
    UiBuilder::Pin(sideColumn, {0.0f, 1.0f}, {30, -186});
    const auto downSide = [](float fromTop) { return platform::Vector2{0.5f, 1.0f - fromTop / 505.0f}; };
    worldController.WorldIdLabel = &ui.Text("WorldLabel", sideColumn, downSide(25), {200, 50}, 34, text);
    for (const WorldRow& row : WorldTable::Rows) {
        const int id = row.id;
        platform::Image& face = ui.Panel(WorldTable::ButtonName(id), sideColumn, downSide(row.buttonFromTop),
                                         {200, 80}, palette.buttonInactive, 28);
        auto& choice = face.Object().AddComponent<WorldUiConainer>();
        choice.Id = id;
        choice.ButtonSelected = &face;
        choice.ButtonSelectedLabel = &ui.Text("Label", face.Object(), {0.5f, 0.5f}, {184, 72}, 28, text);
        choice.Selected = palette.buttonActive;
        choice.UnSelected = palette.buttonInactive;
        face.Object().AddComponent<platform::Button>().AddListener(choice, [&choice] { choice.ChoiseLocation(); });
    }
    SceneObject& cameraColumn = ui.Group("CameraColumn", hud, {}, {160, 250});
    UiBuilder::Pin(cameraColumn, {1.0f, 1.0f}, {-50, -243});
    auto& cams = hud.AddComponent<CamController>();
    cams.allCameraViewed = land.cameras;
    ui.ButtonWith(
        "CameraButton", cameraColumn, {0.5f, 1.0f - 45.0f / 250.0f}, {160, 90}, palette.buttonInactive, "CAM", cams,
        [&cams] { cams.CamChange(); }, 34);
    cams.CurCameraIdLabel =
        &ui.Text("CameraLabel", cameraColumn, {0.5f, 1.0f - 122.0f / 250.0f}, {160, 50}, 30, text, "1");

    auto& boost = hud.AddComponent<X2SpeedController>();
    auto& travel = hud.AddComponent<TimeTravelController>();
    auto& offline = hud.AddComponent<OfflineEarn>();

    // The four upgrade panels along the bottom, side by side in one row.
    SceneObject& panels = ui.Group("UpgradePanels", hud, {}, {1060, 300});
    UiBuilder::Pin(panels, {0.5f, 0.0f}, {0, 22});
    auto makePanel = [&](UpgradeContainer& added, typeUpgrade kind, const std::string& name, int column) {
        SceneObject& object = added.Object();
        object.AddComponent<platform::UiRect>().Anchor({(125.0f + 270.0f * static_cast<float>(column)) / 1060.0f, 0.5f},
                                                       {250, 300});
        auto& back = object.AddComponent<platform::Image>();
        back.color = panel;
        back.cornerRadius = 36;
        back.raycastTarget = false;
        added.curUpgrade = kind;
        added.mainLabel = &ui.Text(name + "Name", object, {0.5f, 0.78f}, {230, 100}, 34, text);
        added.costLabel = &ui.Text(name + "Cost", object, {0.5f, 0.47f}, {230, 76}, 44, Gold);
        added.btUpgradeColor_active = palette.buttonActive;
        added.btUpgradeColor_nonActive = palette.buttonInactive;
        added.btUpgrade = &ui.ButtonWith(
            name + "Buy", object, {0.5f, 0.18f}, {200, 80}, palette.buttonInactive, "BUY", added,
            [&added] { added.Upgrade(); }, 36);
    };
    makePanel(engine.CreateObject("TicketPanel", &panels).AddComponent<UpgradeContainerTicket>(), typeUpgrade::ticket,
              "Ticket", 0);
    makePanel(engine.CreateObject("SpeedPanel", &panels).AddComponent<UpgradeContainerSpeed>(), typeUpgrade::speed,
              "Speed", 1);
    makePanel(engine.CreateObject("VagonPanel", &panels).AddComponent<UpgradeContainerVagon>(), typeUpgrade::vagon,
              "Vagon", 2);
    makePanel(engine.CreateObject("StationPanel", &panels).AddComponent<UpgradeContainerStation>(),
              typeUpgrade::station, "Station", 3);

    // Fare labels belong to the world: a canvas of their own under the display's, so every panel, button and
    // window is drawn over them on any screen shape. A shown label moves to the first place among its siblings;
    // the layer draws its first child on top, so the newest fare covers the older ones.
    SceneObject& labels = engine.CreateObject("FareLabels", &hud);
    auto& labelCanvas = labels.AddComponent<platform::Canvas>();
    labelCanvas.sortOrder = FareLabelsSortOrder;
    labelCanvas.firstChildOnTop = true;

    // Windows are modal: they live on a canvas of their own over the whole display, so an open window's
    // backdrop is drawn over every control of the display and takes every touch aimed at one.
    SceneObject& modal = engine.CreateObject("Windows");
    modal.AddComponent<platform::Canvas>().sortOrder = WindowsSortOrder;

    // The pop-up backdrop, then the pop-up windows over it.
    windows.BlackBG = &ui.Cover("PopupBackdrop", modal, Color{0, 0, 0, 0});
    windows.BlackBG->Object().SetLocalScale(Vector3::Zero());
    auto window = [&](const std::string& name, Vector2 size, float openScale) -> Window& {
        // The offline window opens at three times its unit scale, so its unit size is a third.
        SceneObject& object = ui.Group(name, modal, {0.5f, 0.5f}, {size.x / openScale, size.y / openScale});
        auto& face = object.AddComponent<platform::Image>();
        face.color = panel;
        face.cornerRadius = 40 / openScale;
        object.SetLocalScale(Vector3::Zero());
        return object.AddComponent<Window>();
    };
    Window& offlineWindow = window("OfflineEarnWindow", {900, 900}, 3.0f);
    windows.OfflineEarnWindow = &offlineWindow;
    offline.OfflineTimeLabel = &ui.Text("OfflineTime", offlineWindow.Object(), {0.5f, 0.8f}, {280, 60}, 14, text);
    offline.MaximunOfflineTimeLabel =
        &ui.Text("OfflineMaximum", offlineWindow.Object(), {0.5f, 0.62f}, {280, 50}, 10, text);
    offline.OfflineEarnedLabel = &ui.Text("OfflineEarned", offlineWindow.Object(), {0.5f, 0.42f}, {280, 60}, 16, Gold);
    ui.ButtonWith(
        "OfflineCollect", offlineWindow.Object(), {0.28f, 0.14f}, {120, 40}, palette.buttonActive, "COLLECT", offline,
        [&offline] { offline.GetReward(); }, 12);
    ui.ButtonWith(
        "OfflineVideo", offlineWindow.Object(), {0.72f, 0.14f}, {120, 40}, palette.accent, "x3 VIDEO", offline,
        [&offline] { offline.GetRewardWithAds(); }, 12);

    Window& travelWindow = window("TimeTravelWindow", {860, 700}, 1.0f);
    windows.TimeTravel = &travelWindow;
    ui.Text("TimeTravelTitle", travelWindow.Object(), {0.5f, 0.85f}, {700, 80}, 48, text, "TIME TRAVEL");
    // The game writes the amount with a size tag of 23 for a base the size of a tag-free word: the label is
    // drawn at two and a half times its size, so the amount reads as large as the window's other texts.
    travel.ValueLabel = &ui.Text("TimeTravelValue", travelWindow.Object(), {0.5f, 0.58f}, {280, 80}, 22, text);
    travel.ValueLabel->Object().SetLocalScale({2.5f, 2.5f, 2.5f});
    ui.ButtonWith(
        "TimeTravelCollect", travelWindow.Object(), {0.28f, 0.18f}, {320, 110}, palette.buttonActive, "COLLECT", travel,
        [&travel] { travel.GetReward(); }, 40);
    ui.ButtonWith(
        "TimeTravelVideo", travelWindow.Object(), {0.72f, 0.18f}, {320, 110}, palette.accent, "VIDEO", travel,
        [&travel] { travel.GetRewardAds(); }, 40);
    ui.ButtonWith(
        "TimeTravelClose", travelWindow.Object(), {0.93f, 0.92f}, {90, 90}, palette.buttonInactive, "X", travelWindow,
        [&travelWindow] { travelWindow.CloseWindow(); }, 40);

    Window& speedWindow = window("SpeedX2Window", {860, 640}, 1.0f);
    windows.SpeedX2 = &speedWindow;
    ui.Text("SpeedX2Title", speedWindow.Object(), {0.5f, 0.8f}, {760, 160}, 48, text,
            "DOUBLE SPEED\n<size=34>60 s</size>");
    ui.ButtonWith(
        "SpeedX2Video", speedWindow.Object(), {0.28f, 0.22f}, {320, 110}, palette.accent, "VIDEO", boost,
        [&boost] { boost.GetSpeedWithAds(); }, 40);
    ui.ButtonWith(
        "SpeedX2Diamonds", speedWindow.Object(), {0.72f, 0.22f}, {320, 110}, palette.buttonActive, "5 DIAMONDS", boost,
        [&boost] { boost.GetSpeedWithDiamonds(); }, 34);
    ui.ButtonWith(
        "SpeedX2Close", speedWindow.Object(), {0.93f, 0.92f}, {90, 90}, palette.buttonInactive, "X", speedWindow,
        [&speedWindow] { speedWindow.CloseWindow(); }, 40);

    // The settings window: rows under its title, two controls a row (the sound and vibration switches, the larger
    // text and reduced motion switches, then the saved game exported to a file and imported from one, then three
    // narrower controls that carry it as a save code: to and from the clipboard, and to a phone as a QR code), and
    // the status line below them. A new pair of controls is one more row: the window grows by SettingsRowStep and the
    // status line moves down; the window stays short enough for a phone turned on its side.
    constexpr int SettingsRows = 4;
    constexpr float SettingsRowStep = 120.0f;
    constexpr float SettingsRowsTop = 150.0f;
    // The status line is up to seven lines tall, for a refusal naming a long file, wrapped at the window's width
    // in letters of 44 units: 14 CSS pixels on the smallest phone the page is played on (a third of a pixel per
    // unit), where shrinking a long line to fit made it unreadable. It reads from the top, under the buttons.
    constexpr float SettingsStatusHeight = 380.0f;
    constexpr float SettingsStatusFont = 44.0f;
    constexpr float SettingsHeight = SettingsRowsTop + SettingsRows * SettingsRowStep + SettingsStatusHeight + 40.0f;
    // As wide as the narrowest screen leaves room for, so the status line's long refusals need few lines.
    constexpr float SettingsWidth = 1000.0f;
    const auto settingsAt = [](float fromTop) { return 1.0f - fromTop / SettingsHeight; };
    const auto settingsRow = [&](int row) {
        return settingsAt(SettingsRowsTop + SettingsRowStep * static_cast<float>(row) + 55.0f);
    };
    // The left and right control of a row, each 410 units wide with 20 between them.
    const auto settingsColumn = [](int column) { return 0.5f + (column == 0 ? -215.0f : 215.0f) / SettingsWidth; };
    Window& settingsWindow = window("SettingsWindow", {SettingsWidth, SettingsHeight}, 1.0f);
    windows.Settings = &settingsWindow;
    auto& settings = settingsWindow.Object().AddComponent<SettingsWindow>();
    settings.window = &settingsWindow;
    ui.Text("SettingsTitle", settingsWindow.Object(), {0.5f, settingsAt(70)}, {700, 80}, 48, text, "SETTINGS");
    ui.ButtonWith(
        "SettingsClose", settingsWindow.Object(), {1.0f - 60.0f / SettingsWidth, settingsAt(60)}, {90, 90},
        palette.buttonInactive, "X", settings, [&settings] { settings.Close(); }, 40);
    // A switch shows its state in its face's colour as well as in its caption: the active colour when on.
    const auto settingSwitch = [&](const std::string& name, SettingSwitch::Setting setting, const std::string& words,
                                   int row, int column) {
        platform::Image& face = ui.ButtonWith(
            name, settingsWindow.Object(), {settingsColumn(column), settingsRow(row)}, {410, 110}, palette.buttonActive,
            SettingSwitch::CaptionOf(words, true), settings, [] {}, 34);
        auto& toggle = face.Object().AddComponent<SettingSwitch>();
        toggle.setting = setting;
        toggle.Name = words;
        toggle.Caption = face.Object().GetComponentInChildren<platform::TextLabel>();
        // The longest caption keeps a margin from the button's rounded ends.
        toggle.Caption->Object().AddComponent<platform::UiRect>().Anchor({0.5f, 0.5f}, {370, 96});
        toggle.Face = &face;
        toggle.OnColor = palette.buttonActive;
        toggle.OffColor = palette.buttonInactive;
        // The switch exists only once its button does: the button's click is bound to it afterwards.
        platform::Button& click = *face.Object().GetComponent<platform::Button>();
        click.RemoveAllListeners();
        click.AddListener(toggle, [&toggle] { toggle.Toggle(); });
    };
    settingSwitch("SettingsSound", SettingSwitch::Setting::Sound, "SOUND", 0, 0);
    settingSwitch("SettingsVibration", SettingSwitch::Setting::Vibration, "VIBRATION", 0, 1);
    settingSwitch("SettingsLargerText", SettingSwitch::Setting::LargerText, "LARGER TEXT", 1, 0);
    settingSwitch("SettingsReducedMotion", SettingSwitch::Setting::ReducedMotion, "REDUCED MOTION", 1, 1);
    ui.ButtonWith(
        "SettingsExport", settingsWindow.Object(), {settingsColumn(0), settingsRow(2)}, {410, 110},
        palette.buttonActive, "EXPORT", settings, [&settings] { settings.ExportSave(); }, 40);
    ui.ButtonWith(
        "SettingsImport", settingsWindow.Object(), {settingsColumn(1), settingsRow(2)}, {410, 110}, palette.accent,
        "IMPORT", settings, [&settings] { settings.ImportSave(); }, 40);
    // The save code's row: three controls 310 units wide with 20 between them.
    const auto codeColumn = [](int column) { return 0.5f + static_cast<float>(column - 1) * 330.0f / SettingsWidth; };
    ui.ButtonWith(
        "SettingsCopyCode", settingsWindow.Object(), {codeColumn(0), settingsRow(3)}, {310, 110}, palette.buttonActive,
        "COPY CODE", settings, [&settings] { settings.CopyCode(); }, 34);
    ui.ButtonWith(
        "SettingsPasteCode", settingsWindow.Object(), {codeColumn(1), settingsRow(3)}, {310, 110}, palette.accent,
        "PASTE CODE", settings, [&settings] { settings.PasteCode(); }, 34);
    ui.ButtonWith(
        "SettingsToPhone", settingsWindow.Object(), {codeColumn(2), settingsRow(3)}, {310, 110}, palette.buttonActive,
        "TO PHONE", settings, [&settings] { settings.ToPhone(); }, 34);
    settings.StatusLabel = &ui.Text(
        "SettingsStatus", settingsWindow.Object(),
        {0.5f, settingsAt(SettingsRowsTop + SettingsRows * SettingsRowStep + 25.0f + SettingsStatusHeight / 2.0f)},
        {SettingsWidth - 40.0f, SettingsStatusHeight}, SettingsStatusFont, text);
    settings.StatusLabel->wrap = true;
    settings.StatusLabel->verticalAlignment = platform::VerticalAlignment::Top;

    // The question a save code asks before it replaces the game: this game and the code's, side by side in words.
    constexpr float ReplaceWidth = 1000.0f;
    constexpr float ReplaceHeight = 900.0f;
    Window& replaceWindow = window("ReplaceWindow", {ReplaceWidth, ReplaceHeight}, 1.0f);
    settings.replaceWindow = &replaceWindow;
    ui.Text("ReplaceTitle", replaceWindow.Object(), {0.5f, 1.0f - 80.0f / ReplaceHeight}, {900, 80}, 48, text,
            "REPLACE THIS GAME?");
    settings.ReplaceLabel = &ui.Text("ReplaceQuestion", replaceWindow.Object(), {0.5f, 0.55f}, {900, 440}, 44, text);
    settings.ReplaceLabel->wrap = true;
    ui.ButtonWith(
        "ReplaceConfirm", replaceWindow.Object(), {0.5f - 215.0f / ReplaceWidth, 110.0f / ReplaceHeight}, {410, 110},
        palette.accent, "REPLACE", settings, [&settings] { settings.ReplaceGame(); }, 40);
    ui.ButtonWith(
        "ReplaceKeep", replaceWindow.Object(), {0.5f + 215.0f / ReplaceWidth, 110.0f / ReplaceHeight}, {410, 110},
        palette.buttonActive, "KEEP", settings, [&settings] { settings.KeepGame(); }, 40);

    // TO PHONE: the QR code as large as the window leaves room for, on white with its quiet zone, and a line under
    // it. A phone's camera reads it from arm's length on a laptop's screen.
    constexpr float PhoneWidth = 1000.0f;
    // As tall as a landscape screen leaves room for.
    constexpr float PhoneHeight = 1040.0f;
    Window& phoneWindow = window("ToPhoneWindow", {PhoneWidth, PhoneHeight}, 1.0f);
    settings.phoneWindow = &phoneWindow;
    ui.Text("ToPhoneTitle", phoneWindow.Object(), {0.5f, 1.0f - 75.0f / PhoneHeight}, {700, 80}, 48, text, "TO PHONE");
    ui.ButtonWith(
        "ToPhoneClose", phoneWindow.Object(), {1.0f - 60.0f / PhoneWidth, 1.0f - 60.0f / PhoneHeight}, {90, 90},
        palette.buttonInactive, "X", settings, [&settings] { settings.ClosePhone(); }, 40);
    settings.PhoneQr = &ui.Group("ToPhoneQr", phoneWindow.Object(), {0.5f, 1.0f - 510.0f / PhoneHeight}, {760, 760})
                            .AddComponent<QrPicture>();
    settings.PhoneLabel =
        &ui.Text("ToPhoneLine", phoneWindow.Object(), {0.5f, 85.0f / PhoneHeight}, {940, 110}, 40, text);
    settings.PhoneLabel->wrap = true;
    ui.ButtonWith(
        "SettingsButton", cameraColumn, {0.5f, 1.0f - 205.0f / 250.0f}, {160, 80}, palette.buttonInactive, "SETTINGS",
        settings, [&settings] { settings.Open(); }, 26);

    ui.ButtonWith(
        "TimeTravelButton", sideColumn, downSide(313), {200, 90}, palette.accent, "TIME", travel,
        [&travel, &travelWindow] {
            travel.RefreshUI();
            travelWindow.OpenNormalWindow();
        },
        34);
    ui.ButtonWith(
        "SpeedX2Button", sideColumn, downSide(419), {200, 90}, palette.accent, "x2", boost,
        [&speedWindow] { speedWindow.OpenNormalWindow(); }, 40);
    ui.Panel("SpeedX2BarBack", sideColumn, downSide(495), {200, 18}, Shadow, 9).raycastTarget = false;
    boost.FillAmountSpeed = &ui.Panel("SpeedX2Bar", sideColumn, downSide(495), {200, 18}, Gold, 9);
    boost.FillAmountSpeed->raycastTarget = false;
    boost.FillAmountSpeed->SetFillAmount(0.0f);

    // The level-up backdrop covers the pop-ups too, then its window.
    uiController.blackScreen_for_windows = &ui.Cover("LevelUpBackdrop", modal, Color{0, 0, 0, 0});
    uiController.blackScreen_for_windows->Object().SetActive(false);
    SceneObject& levelUp = ui.Group("LevelUpWindow", modal, {0.5f, 0.5f}, {880, 760});
    auto& levelFace = levelUp.AddComponent<platform::Image>();
    levelFace.color = panel;
    levelFace.cornerRadius = 40;
    levelUp.SetLocalScale({0, 1, 1});
    uiController.levelUpWindow = &levelUp;
    ui.Text("LevelUpTitle", levelUp, {0.5f, 0.82f}, {760, 90}, 60, Gold, "LEVEL UP!");
    uiController.levelUp_reward_label = &ui.Text("LevelUpReward", levelUp, {0.5f, 0.56f}, {760, 120}, 72, text);
    ui.ButtonWith(
        "Collect", levelUp, {0.28f, 0.2f}, {330, 120}, palette.buttonActive, "COLLECT", uiController,
        [] {
            if (GameController::Instance != nullptr) {
                GameController::Instance->GetLevelUpReward(1);
            }
        },
        42);
    ui.ButtonWith(
        "CollectX3", levelUp, {0.72f, 0.2f}, {330, 120}, palette.accent, "x3 VIDEO", uiController,
        [] {
            if (GameController::Instance != nullptr) {
                GameController::Instance->AdsGetRewardX3();
            }
        },
        42);

    // Stations along the loop, station "1" at its start, each with trees its purchase clears away.
    const platform::Spline& spline = land.path->WorldSpline();
    SceneObject& stationsRoot = engine.CreateObject("Stations");
    auto& stations = stationsRoot.AddComponent<StationsController>();
    for (int i = 0; i < StationCount; ++i) {
        const double at = spline.Length() * static_cast<double>(i) / StationCount;
        const Vector3 point = spline.PointAt(at);
        const Vector3 tangent = spline.TangentAt(at);
        const Vector3 side = Vector3::Cross(Vector3::Up(), tangent).Normalized();
        const std::string id = std::to_string(i + 1);

        std::vector<SceneObject*> trees;
        if (i > 0) {
            for (int t = 0; t < 3; ++t) {
                SceneObject& tree = engine.CreateObject("Tree" + id + "_" + std::to_string(t + 1));
                tree.SetPosition(point - side * (5.0f + 1.5f * static_cast<float>(t)) +
                                 tangent * (static_cast<float>(t) - 1.0f) * 2.5f);
                Mesh(tree, MeshShape::Cone, palette.tree, {2.2f, 4.5f, 2.2f}, {0, 2.25f, 0});
                trees.push_back(&tree);
            }
        }

        SceneObject& object = engine.CreateObject("Station" + id, &stationsRoot);
        object.SetPosition(point);
        object.SetRotation(Quaternion::LookRotation(tangent));
        auto& trigger = object.AddComponent<platform::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {6, 4, 4};
        trigger.center = {0, 1.5f, 0};
        SceneObject& building = engine.CreateObject("Building", &object);
        building.SetLocalPosition({-5.5f, 0, 0});
        Mesh(building, MeshShape::Box, palette.station, {4, 3, 6}, {0, 1.5f, 0});
        Mesh(engine.CreateObject("Roof", &building), MeshShape::Box, palette.accent, {4.6f, 0.5f, 6.6f}, {0, 3.25f, 0});
        SceneObject& effect = engine.CreateObject("BuyVFX", &object);
        Mesh(effect, MeshShape::Sphere, Gold, {3, 3, 3}, {0, 2, 0});
        effect.AddComponent<BurstEffect>();
        effect.SetActive(false);
        auto& decorations = object.AddComponent<DisablingObjects>();
        decorations.WhatNeedDisablingObjects = trees;
        auto& station = object.AddComponent<Station>();
        station.Id = id;
        station.NormalScalle = Vector3::One();
        station.canvasForLabel = &labels;
        station._cam = land.rideCamera;
        station.BuyVFX = &effect;
        stations.allStation.push_back(&station);
    }

    // The train: a locomotive that earns like a car, and seventeen wagons behind it.
    SceneObject& trainObject = engine.CreateObject("Train");
    auto& speed = trainObject.AddComponent<TrainSpeed>();
    speed.Cam = land.rideRig;
    auto& train = trainObject.AddComponent<TrainController>();
    train._TrainSpeed = &speed;
    train.TrainSpeedLabel = &speedLabel;
    TrainBuilder::Options cars;
    cars.wagons = WagonCount;
    // Clear of station "1" at the start, so a new game's first fare comes as the train rolls into it.
    cars.startOffset = TrainStart;
    train.allVagons = TrainBuilder::Build(engine, trainObject, *land.path, palette, cars);
    // The riding view keeps the locomotive and the car behind it in view on a landscape screen.
    auto& rideFit = land.rideCamera->Object().AddComponent<CameraFit>();
    rideFit.camera = land.rideCamera;
    for (std::size_t i = 0; i < 2 && i < train.allVagons.size(); ++i) {
        rideFit.followInView.push_back(&train.allVagons[i]->Object());
    }

    engine.CreateObject("TapToSpeed").AddComponent<TapToSpeed>();

    // Pools: a few fare labels made ready after two seconds, which the stations take before making new ones.
    SceneObject* sample = platform::Templates::Of(engine).Instantiate(FareLabelTemplate::Name, &labels);
    if (sample != nullptr) {
        sample->SetActive(false);
        auto& pools = engine.CreateObject("Pools").AddComponent<PoolSetup>();
        pools.pools.push_back(PoolPart{FareLabelTemplate::Name, &sample->AddComponent<PoolObject>(), 4, nullptr});
    }
}

}  // namespace corvalen

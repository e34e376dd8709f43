// The world scene, in the creation order the game relies on: the world controller first, then the economy,
// sound and video dispatcher, then the interface, the stations and the train.
#include "scenes/WorldSceneBuilder.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "economy/GameController.h"
#include "economy/UpgradeKinds.h"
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
#include "scenes/Mesh.h"
#include "scenes/SoundCues.h"
#include "scenes/TrainBuilder.h"
#include "scenes/UiBuilder.h"
#include "progress/WorldPalette.h"
#include "scenes/WorldLayout.h"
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

// Raises a sine or cosine to a power of at most 1 while keeping its sign, which pushes middling
// values outward and squares the loop. Squareness 0.6 gives the exponent 0.67, so 0.5 becomes
// about 0.63 and -0.5 about -0.63; squareness 0 leaves v as it is. The power is taken of the
// absolute value because a negative base with a fractional exponent has no real result.
float Shape(float v, float squareness) {
    const float exponent = 1.0f - 0.55f * squareness;
    return (v < 0.0f ? -1.0f : 1.0f) * platform::FloatMath::Pow(std::fabs(v), exponent);
}

// Walks once round the loop in 28 equal steps of angle. Point 0 is (0, 0, radiusZ) and point 7 is
// (radiusX, 0, 0), apart from rounding; the first point is not repeated at the end.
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

// What Build needs from the landscape later on: the path for stations and train, the rig for the
// train's speed, the cameras for the camera button. The pointers do not own anything, and
// rideCamera is also the first entry of cameras.
struct Landscape {
    platform::TrackPath* path = nullptr;
    platform::Camera* rideCamera = nullptr;
    platform::PathFollower* rideRig = nullptr;
    std::vector<platform::Camera*> cameras;
};

// The ground reaches past every camera's view on every screen shape: the meadow under the loop, a ring of tiles
// of the same size around it (shaded as finely as the meadow, so no seam shows where the haze grows), and beyond
// them four wide fields out to the horizon, so the ground's far edge is the horizon itself and no sky shows below it.
void BuildGround(Engine& engine, const WorldPalette& palette) {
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
}

// Scenery: spinning windmills and a few hills.
void BuildScenery(Engine& engine, const WorldPalette& palette) {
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
}

// The camera that rides with the train.
void BuildRideCamera(Engine& engine, Landscape& land) {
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
}

// A fixed view, off until the camera button reaches it; it keeps the whole loop in view, on every landscape
// screen too.
void BuildFixedCamera(Engine& engine, Landscape& land, const char* name, Vector3 position) {
    SceneObject& object = engine.CreateObject(name);
    object.SetTag("MainCamera");
    object.SetPosition(position);
    object.SetRotation(Quaternion::LookRotation(Vector3::Zero() - position));
    auto& camera = object.AddComponent<platform::Camera>();
    camera.farClipPlane = WorldSceneBuilder::ViewDistance;
    auto& fit = object.AddComponent<CameraFit>();
    fit.camera = &camera;
    const platform::Spline& loop = land.path->WorldSpline();
    constexpr int Samples = 56;
    for (int i = 0; i < Samples; ++i) {
        fit.keepInView.push_back(loop.PointAt(loop.Length() * static_cast<double>(i) / Samples));
    }
    land.cameras.push_back(&camera);
    object.SetActive(false);
}

Landscape BuildLandscape(Engine& engine, const WorldPalette& palette) {
    Landscape land;
    BuildGround(engine, palette);

    SceneObject& track = engine.CreateObject("Track");
    land.path = &track.AddComponent<platform::TrackPath>();
    land.path->SetControlPoints(LoopPoints(palette));

    // Taps count on a flat area just above the train and the stations, so the nearest hit of a tap is it.
    SceneObject& tapArea = engine.CreateObject("TapArea");
    tapArea.SetTag(TapToSpeed::ZoneTag);
    tapArea.SetPosition({0, 7.5f, 0});
    tapArea.AddComponent<platform::BoxCollider>().size = {palette.radiusX * 2 + 24, 0.2f, palette.radiusZ * 2 + 24};

    BuildScenery(engine, palette);
    // The riding camera, and two fixed views.
    BuildRideCamera(engine, land);
    BuildFixedCamera(engine, land, "OverviewCamera", {0, palette.radiusX * 2.2f, -palette.radiusZ * 1.2f});
    BuildFixedCamera(engine, land, "SideCamera",
                     {palette.radiusX * 1.6f, palette.radiusX * 0.7f, -palette.radiusZ * 1.6f});
    return land;
}

// The upgrade panel of a kind: its component, which carries the kind's effect.
UpgradeContainer& AddPanel(SceneObject& object, typeUpgrade kind) {
    switch (kind) {
        case typeUpgrade::ticket:
            return object.AddComponent<UpgradeContainerTicket>();
        case typeUpgrade::speed:
            return object.AddComponent<UpgradeContainerSpeed>();
        case typeUpgrade::vagon:
            return object.AddComponent<UpgradeContainerVagon>();
        case typeUpgrade::station:
            break;
    }
    return object.AddComponent<UpgradeContainerStation>();
}

// One world scene's build, part by part in the order the scene is created: each part keeps what a later one
// wires to. The places, sizes, captions and fonts are WorldLayout's rows.
class WorldBuild {
public:
    WorldBuild(Engine& engine, int world) : engine_(engine), ui_(engine), palette_(WorldPalette::Of(world)) {}

    // Controllers, the world's first.
    void Controllers(int world) {
        SceneObject& controllers = engine_.CreateObject("Controllers");
        worldController_ = &controllers.AddComponent<WorldController>();
        worldController_->CurrentIdWorld = world;
        controllers.AddComponent<GameController>();
        SoundCues::Fill(controllers.AddComponent<SoundController>());
        controllers.AddComponent<AccessSettings>();
        controllers.AddComponent<PlayerFeedback>();
        controllers.AddComponent<AdsController>();
        controllers.AddComponent<WorldMemory>();
        controllers.AddComponent<PushController>();
        controllers.AddComponent<GameAnalyticsController>();
        controllers.AddComponent<FacebookController>();
    }

    void Land() { land_ = BuildLandscape(engine_, palette_); }

    // The display is four groups pinned to the safe area's edges, each keeping its shape on every screen: the
    // top bar with the level, the money and the speed written inside it; the side column (worlds, time travel,
    // doubled speed) at the top-left; the camera column at the top-right; the upgrade panels along the bottom.
    void Display() {
        hud_ = &engine_.CreateObject("Hud");
        hud_->AddComponent<platform::Canvas>();
        uiController_ = &hud_->AddComponent<UiController>();
        windows_ = &hud_->AddComponent<WindowsController>();
        TopBar();
        LevelUpButton();
        sideColumn_ = &PinnedGroup(WorldLayout::SideColumn);
        WorldChoice();
        CameraColumn();
        boost_ = &hud_->AddComponent<X2SpeedController>();
        travel_ = &hud_->AddComponent<TimeTravelController>();
        offline_ = &hud_->AddComponent<OfflineEarn>();
        UpgradePanels();
        FareLabels();
    }

    // Windows are modal: they live on a canvas of their own over the whole display, so an open window's
    // backdrop is drawn over every control of the display and takes every touch aimed at one.
    void Windows() {
        modal_ = &engine_.CreateObject("Windows");
        modal_->AddComponent<platform::Canvas>().sortOrder = WorldSceneBuilder::WindowsSortOrder;
        // The pop-up backdrop, then the pop-up windows over it.
        windows_->BlackBG = &ui_.Cover("PopupBackdrop", *modal_, Color{0, 0, 0, 0});
        windows_->BlackBG->Object().SetLocalScale(Vector3::Zero());
        OfflineWindow();
        TimeTravelWindow();
        SpeedX2Window();
        SettingsWindows();
        SideColumnButtons();
        LevelUpWindow();
    }

    void Stations();
    void Train();
    void Pools();

private:
    std::vector<SceneObject*> Trees(const std::string& id, Vector3 point, Vector3 tangent);
    Station& OneStation(SceneObject& root, const std::string& id, Vector3 point, Vector3 tangent,
                        const std::vector<SceneObject*>& trees);

    Color FaceOf(WorldLayout::Face face) const {
        switch (face) {
            case WorldLayout::Face::Active:
                return palette_.buttonActive;
            case WorldLayout::Face::Accent:
                return palette_.accent;
            case WorldLayout::Face::Inactive:
                break;
        }
        return palette_.buttonInactive;
    }

    platform::Image& Button(const WorldLayout::Button& row, SceneObject& parent, const platform::Component& owner,
                            std::function<void()> action) {
        return ui_.ButtonWith(row.name, parent, row.at, row.size, FaceOf(row.face), row.caption, owner,
                              std::move(action), row.font);
    }

    platform::TextLabel& Label(const WorldLayout::Label& row, SceneObject& parent) {
        return ui_.Text(row.name, parent, row.at, row.size, row.font, row.ink == WorldLayout::Ink::Gold ? Gold : White,
                        row.text);
    }

    SceneObject& PinnedGroup(const WorldLayout::Pinned& row) {
        SceneObject& group = ui_.Group(row.name, *hud_, {}, row.size);
        UiBuilder::Pin(group, row.corner, row.offset);
        return group;
    }

    // A pop-up window, shut: it opens by growing to its unit scale times its open scale.
    Window& PopUp(const WorldLayout::Window& row) {
        SceneObject& object =
            ui_.Group(row.name, *modal_, {0.5f, 0.5f}, {row.size.x / row.openScale, row.size.y / row.openScale});
        auto& face = object.AddComponent<platform::Image>();
        face.color = palette_.hudPanel;
        face.cornerRadius = WorldLayout::WindowCorner / row.openScale;
        object.SetLocalScale(Vector3::Zero());
        return object.AddComponent<Window>();
    }

    void TopBar() {
        SceneObject& topBar = ui_.Panel(WorldLayout::TopBar.name, *hud_, {}, WorldLayout::TopBar.size,
                                        palette_.hudPanel, WorldLayout::TopBarCorner)
                                  .Object();
        UiBuilder::Pin(topBar, WorldLayout::TopBar.corner, WorldLayout::TopBar.offset);
        uiController_->label_player_lvl = &Label(WorldLayout::Level, topBar);
        uiController_->label_player_count_money = &Label(WorldLayout::Money, topBar);
        speedLabel_ = &Label(WorldLayout::Speed, topBar);
        platform::Image& barBack = ui_.Panel("LevelBarBack", topBar, WorldLayout::LevelBarAt, WorldLayout::LevelBarSize,
                                             Shadow, WorldLayout::LevelBarCorner);
        barBack.raycastTarget = false;
        platform::Image& bar = ui_.Panel("LevelBar", topBar, WorldLayout::LevelBarAt, WorldLayout::LevelBarSize,
                                         palette_.accent, WorldLayout::LevelBarCorner);
        bar.raycastTarget = false;
        bar.SetFillAmount(0.0f);
        uiController_->progress_bar_player_lvl = &bar;
    }

    void LevelUpButton() {
        platform::Image& button = Button(WorldLayout::LevelUp, *hud_, *uiController_, [] {
            if (GameController::Instance != nullptr) {
                GameController::Instance->GetLevel();
            }
        });
        uiController_->levelUP_button = &button;
        UiBuilder::Pin(button.Object(), {0.5f, 1.0f}, WorldLayout::LevelUpOffset).pivot = {0.5f, 0.5f};
        button.Object().SetLocalScale({1, 0, 1});
    }

    // The world label and a button for each world of the world table, at the place its row gives.
    void WorldChoice() {
        worldController_->WorldIdLabel = &Label(WorldLayout::WorldNumber, *sideColumn_);
        for (const WorldRow& row : WorldTable::Rows) {
            platform::Image& face =
                ui_.Panel(WorldTable::ButtonName(row.id), *sideColumn_, WorldLayout::DownSide(row.buttonFromTop),
                          WorldLayout::WorldButtonSize, palette_.buttonInactive, WorldLayout::WorldButtonCorner);
            auto& choice = face.Object().AddComponent<WorldUiConainer>();
            choice.Id = row.id;
            choice.ButtonSelected = &face;
            choice.ButtonSelectedLabel = &Label(WorldLayout::WorldButtonLabel, face.Object());
            choice.Selected = palette_.buttonActive;
            choice.UnSelected = palette_.buttonInactive;
            face.Object().AddComponent<platform::Button>().AddListener(choice, [&choice] { choice.ChoiseLocation(); });
        }
    }

    void CameraColumn() {
        cameraColumn_ = &PinnedGroup(WorldLayout::CameraColumn);
        auto& cams = hud_->AddComponent<CamController>();
        cams.allCameraViewed = land_.cameras;
        Button(WorldLayout::Camera, *cameraColumn_, cams, [&cams] { cams.CamChange(); });
        cams.CurCameraIdLabel = &Label(WorldLayout::CameraNumber, *cameraColumn_);
    }

    // The upgrade panels along the bottom, side by side in one row in the order of UpgradeKinds.
    void UpgradePanels() {
        const float count = static_cast<float>(UpgradeKinds::Count);
        const float width = count * (WorldLayout::PanelSize.x + WorldLayout::PanelGap) - WorldLayout::PanelGap;
        SceneObject& panels = ui_.Group("UpgradePanels", *hud_, {}, {width, WorldLayout::PanelSize.y});
        UiBuilder::Pin(panels, {0.5f, 0.0f}, WorldLayout::PanelsOffset);
        float column = 0.0f;
        for (const UpgradeKind& kind : UpgradeKinds::Rows()) {
            const float x =
                WorldLayout::PanelSize.x / 2.0f + (WorldLayout::PanelSize.x + WorldLayout::PanelGap) * column;
            UpgradePanel(engine_.CreateObject(std::string(kind.name) + "Panel", &panels), kind, {x / width, 0.5f});
            column += 1.0f;
        }
    }

    void UpgradePanel(SceneObject& object, const UpgradeKind& kind, Vector2 at) {
        UpgradeContainer& added = AddPanel(object, kind.kind);
        object.AddComponent<platform::UiRect>().Anchor(at, WorldLayout::PanelSize);
        auto& back = object.AddComponent<platform::Image>();
        back.color = palette_.hudPanel;
        back.cornerRadius = WorldLayout::PanelCorner;
        back.raycastTarget = false;
        added.curUpgrade = kind.kind;
        const std::string name = kind.name;
        const auto part = [&name](WorldLayout::Label row, std::string& full) {
            full = name + row.name;
            row.name = full.c_str();
            return row;
        };
        std::string full;
        added.mainLabel = &Label(part(WorldLayout::PanelName, full), object);
        added.costLabel = &Label(part(WorldLayout::PanelCost, full), object);
        added.btUpgradeColor_active = palette_.buttonActive;
        added.btUpgradeColor_nonActive = palette_.buttonInactive;
        WorldLayout::Button buy = WorldLayout::PanelBuy;
        const std::string buyName = name + buy.name;
        buy.name = buyName.c_str();
        added.btUpgrade = &Button(buy, object, added, [&added] { added.Upgrade(); });
    }

    // Fare labels belong to the world: a canvas of their own under the display's, so every panel, button and
    // window is drawn over them on any screen shape. A shown label moves to the first place among its siblings;
    // the layer draws its first child on top, so the newest fare covers the older ones.
    void FareLabels() {
        labels_ = &engine_.CreateObject("FareLabels", hud_);
        auto& labelCanvas = labels_->AddComponent<platform::Canvas>();
        labelCanvas.sortOrder = WorldSceneBuilder::FareLabelsSortOrder;
        labelCanvas.firstChildOnTop = true;
    }

    void OfflineWindow() {
        Window& window = PopUp(WorldLayout::Offline);
        windows_->OfflineEarnWindow = &window;
        OfflineEarn& offline = *offline_;
        offline.OfflineTimeLabel = &Label(WorldLayout::OfflineTime, window.Object());
        offline.MaximunOfflineTimeLabel = &Label(WorldLayout::OfflineMaximum, window.Object());
        offline.OfflineEarnedLabel = &Label(WorldLayout::OfflineEarned, window.Object());
        Button(WorldLayout::OfflineCollect, window.Object(), offline, [&offline] { offline.GetReward(); });
        Button(WorldLayout::OfflineVideo, window.Object(), offline, [&offline] { offline.GetRewardWithAds(); });
    }

    void TimeTravelWindow() {
        Window& window = PopUp(WorldLayout::TimeTravel);
        travelWindow_ = &window;
        windows_->TimeTravel = &window;
        TimeTravelController& travel = *travel_;
        Label(WorldLayout::TimeTravelTitle, window.Object());
        travel.ValueLabel = &Label(WorldLayout::TimeTravelValue, window.Object());
        const float scale = WorldLayout::TimeTravelValueScale;
        travel.ValueLabel->Object().SetLocalScale({scale, scale, scale});
        Button(WorldLayout::TimeTravelCollect, window.Object(), travel, [&travel] { travel.GetReward(); });
        Button(WorldLayout::TimeTravelVideo, window.Object(), travel, [&travel] { travel.GetRewardAds(); });
        Button(WorldLayout::TimeTravelClose, window.Object(), window, [&window] { window.CloseWindow(); });
    }

    void SpeedX2Window() {
        Window& window = PopUp(WorldLayout::SpeedX2);
        speedWindow_ = &window;
        windows_->SpeedX2 = &window;
        X2SpeedController& boost = *boost_;
        Label(WorldLayout::SpeedX2Title, window.Object());
        Button(WorldLayout::SpeedX2Video, window.Object(), boost, [&boost] { boost.GetSpeedWithAds(); });
        Button(WorldLayout::SpeedX2Diamonds, window.Object(), boost, [&boost] { boost.GetSpeedWithDiamonds(); });
        Button(WorldLayout::SpeedX2Close, window.Object(), window, [&window] { window.CloseWindow(); });
    }

    // The settings window, the question a save code asks before it replaces the game, the TO PHONE window, and
    // the camera column's button that opens the settings.
    void SettingsWindows() {
        Window& window = PopUp(WorldLayout::Settings);
        windows_->Settings = &window;
        auto& settings = window.Object().AddComponent<SettingsWindow>();
        settings.window = &window;
        SceneObject& face = window.Object();
        Label(WorldLayout::SettingsTitle, face);
        Button(WorldLayout::SettingsClose, face, settings, [&settings] { settings.Close(); });
        SettingToggle(settings, WorldLayout::SoundSwitch, SettingSwitch::Setting::Sound);
        SettingToggle(settings, WorldLayout::VibrationSwitch, SettingSwitch::Setting::Vibration);
        SettingToggle(settings, WorldLayout::LargerTextSwitch, SettingSwitch::Setting::LargerText);
        SettingToggle(settings, WorldLayout::ReducedMotionSwitch, SettingSwitch::Setting::ReducedMotion);
        Button(WorldLayout::SettingsExport, face, settings, [&settings] { settings.ExportSave(); });
        Button(WorldLayout::SettingsImport, face, settings, [&settings] { settings.ImportSave(); });
        Button(WorldLayout::SettingsCopyCode, face, settings, [&settings] { settings.CopyCode(); });
        Button(WorldLayout::SettingsPasteCode, face, settings, [&settings] { settings.PasteCode(); });
        Button(WorldLayout::SettingsToPhone, face, settings, [&settings] { settings.ToPhone(); });
        settings.StatusLabel = &Label(WorldLayout::SettingsStatus, face);
        settings.StatusLabel->wrap = true;
        settings.StatusLabel->verticalAlignment = platform::VerticalAlignment::Top;
        ReplaceWindow(settings);
        PhoneWindow(settings);
        Button(WorldLayout::SettingsOpen, *cameraColumn_, settings, [&settings] { settings.Open(); });
    }

    // A switch shows its state in its face's colour as well as in its caption: the active colour when on.
    void SettingToggle(SettingsWindow& settings, const WorldLayout::Switch& row, SettingSwitch::Setting setting) {
        platform::Image& face = ui_.ButtonWith(
            row.name, settings.Object(), WorldLayout::SettingsCell(row.row, row.column), WorldLayout::SwitchSize,
            palette_.buttonActive, SettingSwitch::CaptionOf(row.words, true), settings, [] {}, WorldLayout::SwitchFont);
        auto& toggle = face.Object().AddComponent<SettingSwitch>();
        toggle.setting = setting;
        toggle.Name = row.words;
        toggle.Caption = face.Object().GetComponentInChildren<platform::TextLabel>();
        // The longest caption keeps a margin from the button's rounded ends.
        toggle.Caption->Object().AddComponent<platform::UiRect>().Anchor({0.5f, 0.5f}, WorldLayout::SwitchCaptionSize);
        toggle.Face = &face;
        toggle.OnColor = palette_.buttonActive;
        toggle.OffColor = palette_.buttonInactive;
        // The switch exists only once its button does: the button's click is bound to it afterwards.
        platform::Button& click = *face.Object().GetComponent<platform::Button>();
        click.RemoveAllListeners();
        click.AddListener(toggle, [&toggle] { toggle.Toggle(); });
    }

    void ReplaceWindow(SettingsWindow& settings) {
        Window& window = PopUp(WorldLayout::Replace);
        settings.replaceWindow = &window;
        Label(WorldLayout::ReplaceTitle, window.Object());
        settings.ReplaceLabel = &Label(WorldLayout::ReplaceQuestion, window.Object());
        settings.ReplaceLabel->wrap = true;
        Button(WorldLayout::ReplaceConfirm, window.Object(), settings, [&settings] { settings.ReplaceGame(); });
        Button(WorldLayout::ReplaceKeep, window.Object(), settings, [&settings] { settings.KeepGame(); });
    }

    void PhoneWindow(SettingsWindow& settings) {
        Window& window = PopUp(WorldLayout::Phone);
        settings.phoneWindow = &window;
        Label(WorldLayout::PhoneTitle, window.Object());
        Button(WorldLayout::PhoneClose, window.Object(), settings, [&settings] { settings.ClosePhone(); });
        settings.PhoneQr = &ui_.Group("ToPhoneQr", window.Object(), WorldLayout::PhoneQrAt, WorldLayout::PhoneQrSize)
                                .AddComponent<QrPicture>();
        settings.PhoneLabel = &Label(WorldLayout::PhoneLine, window.Object());
        settings.PhoneLabel->wrap = true;
    }

    // The side column's buttons that open the time-travel and doubled-speed windows, and the doubled speed's bar.
    void SideColumnButtons() {
        TimeTravelController& travel = *travel_;
        Window& travelWindow = *travelWindow_;
        Button(WorldLayout::TimeTravelOpen, *sideColumn_, travel, [&travel, &travelWindow] {
            travel.RefreshUI();
            travelWindow.OpenNormalWindow();
        });
        Window& speedWindow = *speedWindow_;
        Button(WorldLayout::SpeedX2Open, *sideColumn_, *boost_, [&speedWindow] { speedWindow.OpenNormalWindow(); });
        ui_.Panel("SpeedX2BarBack", *sideColumn_, WorldLayout::SpeedX2BarAt, WorldLayout::SpeedX2BarSize, Shadow,
                  WorldLayout::SpeedX2BarCorner)
            .raycastTarget = false;
        platform::Image& bar = ui_.Panel("SpeedX2Bar", *sideColumn_, WorldLayout::SpeedX2BarAt,
                                         WorldLayout::SpeedX2BarSize, Gold, WorldLayout::SpeedX2BarCorner);
        bar.raycastTarget = false;
        bar.SetFillAmount(0.0f);
        boost_->FillAmountSpeed = &bar;
    }

    // The level-up backdrop covers the pop-ups too, then its window.
    void LevelUpWindow() {
        uiController_->blackScreen_for_windows = &ui_.Cover("LevelUpBackdrop", *modal_, Color{0, 0, 0, 0});
        uiController_->blackScreen_for_windows->Object().SetActive(false);
        SceneObject& levelUp = ui_.Group("LevelUpWindow", *modal_, {0.5f, 0.5f}, WorldLayout::LevelUpWindowSize);
        auto& levelFace = levelUp.AddComponent<platform::Image>();
        levelFace.color = palette_.hudPanel;
        levelFace.cornerRadius = WorldLayout::WindowCorner;
        levelUp.SetLocalScale({0, 1, 1});
        uiController_->levelUpWindow = &levelUp;
        Label(WorldLayout::LevelUpTitle, levelUp).backingPadding = WorldLayout::LevelUpTitlePlate;
        uiController_->levelUp_reward_label = &Label(WorldLayout::LevelUpReward, levelUp);
        Button(WorldLayout::Collect, levelUp, *uiController_, [] {
            if (GameController::Instance != nullptr) {
                GameController::Instance->GetLevelUpReward(1);
            }
        });
        Button(WorldLayout::CollectX3, levelUp, *uiController_, [] {
            if (GameController::Instance != nullptr) {
                GameController::Instance->AdsGetRewardX3();
            }
        });
    }

    Engine& engine_;
    UiBuilder ui_;
    const WorldPalette palette_;
    Landscape land_;
    WorldController* worldController_ = nullptr;
    SceneObject* hud_ = nullptr;
    UiController* uiController_ = nullptr;
    WindowsController* windows_ = nullptr;
    platform::TextLabel* speedLabel_ = nullptr;
    SceneObject* sideColumn_ = nullptr;
    SceneObject* cameraColumn_ = nullptr;
    X2SpeedController* boost_ = nullptr;
    TimeTravelController* travel_ = nullptr;
    OfflineEarn* offline_ = nullptr;
    SceneObject* labels_ = nullptr;
    SceneObject* modal_ = nullptr;
    Window* travelWindow_ = nullptr;
    Window* speedWindow_ = nullptr;
};

// Stations along the loop, station "1" at its start, each with trees its purchase clears away.
void WorldBuild::Stations() {
    const platform::Spline& spline = land_.path->WorldSpline();
    SceneObject& stationsRoot = engine_.CreateObject("Stations");
    auto& stations = stationsRoot.AddComponent<StationsController>();
    for (int i = 0; i < WorldSceneBuilder::StationCount; ++i) {
        const double at = spline.Length() * static_cast<double>(i) / WorldSceneBuilder::StationCount;
        const Vector3 point = spline.PointAt(at);
        const Vector3 tangent = spline.TangentAt(at);
        const std::string id = std::to_string(i + 1);
        // The first station is the game's gift: nothing stands in its way.
        const std::vector<SceneObject*> trees = i > 0 ? Trees(id, point, tangent) : std::vector<SceneObject*>{};
        stations.allStation.push_back(&OneStation(stationsRoot, id, point, tangent, trees));
    }
}

// Three trees beside a station's place, on the side of its building.
std::vector<SceneObject*> WorldBuild::Trees(const std::string& id, Vector3 point, Vector3 tangent) {
    const Vector3 side = Vector3::Cross(Vector3::Up(), tangent).Normalized();
    std::vector<SceneObject*> trees;
    for (int t = 0; t < 3; ++t) {
        SceneObject& tree = engine_.CreateObject("Tree" + id + "_" + std::to_string(t + 1));
        tree.SetPosition(point - side * (5.0f + 1.5f * static_cast<float>(t)) +
                         tangent * (static_cast<float>(t) - 1.0f) * 2.5f);
        Mesh(tree, MeshShape::Cone, palette_.tree, {2.2f, 4.5f, 2.2f}, {0, 2.25f, 0});
        trees.push_back(&tree);
    }
    return trees;
}

// A station: the trigger the train enters, its building and roof, the burst of its purchase, and the trees it
// clears away.
Station& WorldBuild::OneStation(SceneObject& root, const std::string& id, Vector3 point, Vector3 tangent,
                                const std::vector<SceneObject*>& trees) {
    SceneObject& object = engine_.CreateObject("Station" + id, &root);
    object.SetPosition(point);
    object.SetRotation(Quaternion::LookRotation(tangent));
    auto& trigger = object.AddComponent<platform::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {6, 4, 4};
    trigger.center = {0, 1.5f, 0};
    SceneObject& building = engine_.CreateObject("Building", &object);
    building.SetLocalPosition({-5.5f, 0, 0});
    Mesh(building, MeshShape::Box, palette_.station, {4, 3, 6}, {0, 1.5f, 0});
    Mesh(engine_.CreateObject("Roof", &building), MeshShape::Box, palette_.accent, {4.6f, 0.5f, 6.6f}, {0, 3.25f, 0});
    SceneObject& effect = engine_.CreateObject("BuyVFX", &object);
    Mesh(effect, MeshShape::Sphere, Gold, {3, 3, 3}, {0, 2, 0});
    effect.AddComponent<BurstEffect>();
    effect.SetActive(false);
    object.AddComponent<DisablingObjects>().WhatNeedDisablingObjects = trees;
    auto& station = object.AddComponent<Station>();
    station.Id = id;
    station.NormalScalle = Vector3::One();
    station.canvasForLabel = labels_;
    station._cam = land_.rideCamera;
    station.BuyVFX = &effect;
    return station;
}

// The train: a locomotive that earns like a car, and seventeen wagons behind it; then the tap area's listener.
void WorldBuild::Train() {
    SceneObject& trainObject = engine_.CreateObject("Train");
    auto& speed = trainObject.AddComponent<TrainSpeed>();
    speed.Cam = land_.rideRig;
    auto& train = trainObject.AddComponent<TrainController>();
    train._TrainSpeed = &speed;
    train.TrainSpeedLabel = speedLabel_;
    TrainBuilder::Options cars;
    cars.wagons = WorldSceneBuilder::WagonCount;
    // Clear of station "1" at the start, so a new game's first fare comes as the train rolls into it.
    cars.startOffset = WorldSceneBuilder::TrainStart;
    train.allVagons = TrainBuilder::Build(engine_, trainObject, *land_.path, palette_, cars);
    // The riding view keeps the locomotive and the car behind it in view on a landscape screen.
    auto& rideFit = land_.rideCamera->Object().AddComponent<CameraFit>();
    rideFit.camera = land_.rideCamera;
    for (std::size_t i = 0; i < 2 && i < train.allVagons.size(); ++i) {
        rideFit.followInView.push_back(&train.allVagons[i]->Object());
    }

    engine_.CreateObject("TapToSpeed").AddComponent<TapToSpeed>();
}

// Pools: a few fare labels made ready after two seconds, which the stations take before making new ones.
void WorldBuild::Pools() {
    SceneObject* sample = platform::Templates::Of(engine_).Instantiate(FareLabelTemplate::Name, labels_);
    if (sample != nullptr) {
        sample->SetActive(false);
        auto& pools = engine_.CreateObject("Pools").AddComponent<PoolSetup>();
        pools.pools.push_back(PoolPart{FareLabelTemplate::Name, &sample->AddComponent<PoolObject>(), 4, nullptr});
    }
}

}  // namespace

void WorldSceneBuilder::Build(Engine& engine, int world) {
    FareLabelTemplate::Register(engine);
    WorldBuild build(engine, world);
    build.Controllers(world);
    build.Land();
    build.Display();
    build.Windows();
    build.Stations();
    build.Train();
    build.Pools();
}

}  // namespace corvalen

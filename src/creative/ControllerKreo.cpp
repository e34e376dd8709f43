// The staging controller. Its steps spend nothing and leave the economy's levels alone: the counters here
// only drive which station or wagon comes next and what the staging labels show.
#include "creative/ControllerKreo.h"

#include <memory>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "creative/VehBulletAnimationPlay.h"
#include "economy/text/FormattingNum.h"
#include "economy/GameController.h"
#include "interface/UpgradeContainer.h"
#include "platform/math/FloatMath.h"
#include "platform/scene/Camera.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/base/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/ui/TextLabel.h"
#include "train/DisablingObjects.h"
#include "train/Station.h"
#include "train/Vagon.h"

namespace corvalen {

namespace {

using platform::SceneObject;
using platform::Vector3;

// Seconds the panel's scale takes in either direction, opening or closing.
constexpr float PanelSeconds = 0.1f;

// The wagons of each staging train, bought in one go by OpenStation and phase by phase by the showcase.
constexpr int WagonsPerTrain = 17;
// The showcase: the station steps of each of the four paths before its wagons, and its pauses.
constexpr int ShowcaseStationSteps[4] = {9, 6, 8, 7};
// Seconds added or taken at random from each purchase wait. It has to stay below the shorter base
// wait: 0.5 s gives 0.27 to 0.73 s, and 0.64 s gives 0.41 to 0.87 s, so no wait turns negative.
constexpr float ShowcaseRandomPart = 0.23f;
constexpr float ShowcaseClosingWait = 0.2f;

// A 32-bit product that wraps like the game's integer arithmetic instead of overflowing undefined.
std::int32_t Product(std::int32_t a, std::int32_t b) {
    // The 64-bit product of two 32-bit values cannot overflow, and narrowing keeps its low 32
    // bits: 50000 × 50000 = 2500000000 comes back as -1794967296.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(a) * static_cast<std::int64_t>(b));
}

// Level 4 with exponent 1.5 and factor 10 gives 4^1.5 = 8, times 4 × 10 = 40, so 320. Level 0
// gives 0. Unlike the economy's costs, there is no flat price for low levels and no world
// multiplier.
float DisplayCost(int level, float exponent, int factor) {
    const float p = platform::FloatMath::Pow(static_cast<float>(level), exponent);
    return p * static_cast<float>(Product(level, factor));
}

}  // namespace

// A null entry counts as a miss just like an index outside the list, so callers have one result to
// test. The sign is checked before the cast because a negative index would turn into a huge
// std::size_t.
template <class T>
T* ControllerKreo::Entry(const std::vector<T*>& list, int index, std::string_view operation,
                         std::string_view listName) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size() && list[static_cast<std::size_t>(index)]) {
        return list[static_cast<std::size_t>(index)];
    }
    ReportMissing(operation, listName, index, list.size());
    return nullptr;
}

// The remembered key joins operation and list but leaves out the index: once "OnFrame/CameraPos"
// is logged for index 3, a miss at index 4 stays silent. Glide and Look look entries up on every
// frame, so without this memory one unset list would write a line per frame.
void ControllerKreo::ReportMissing(std::string_view operation, std::string_view listName, int index,
                                   std::size_t size) {
    std::string site(operation);
    site += '/';
    site += listName;
    if (std::find(reported_.begin(), reported_.end(), site) != reported_.end()) {
        return;
    }
    reported_.push_back(site);
    platform::Log::Write("ControllerKreo." + std::string(operation) + ": no entry " + std::to_string(index) +
                         " in " + std::string(listName) + " (size " + std::to_string(size) + ")");
}

void ControllerKreo::OnCreated() {
    if (GameController::Instance != nullptr) {
        GameController::Instance->curMoney = StagingMoney;
    }
    // Staging works on a scratch store: filming empties it, as the staging rules say, but must never erase
    // (or overwrite with staged values) the player's saved game in the store on disk.
    GetEngine().SetPreferences(std::make_unique<platform::Preferences>(platform::Preferences::InMemory()));
    // Has to stay after the swap above, since it clears whichever store the engine holds at this
    // moment.
    GetEngine().Prefs().DeleteAll();
    PublishInstance();
    tempListStation = &AllStationForPath_1;
    tempListVagon = &AllVagonForPath_1;
    if (IsOrbital) {
        if (SceneObject* rig = Entry(CameraPosOrbital, 0, "OnCreated", "CameraPosOrbital")) {
            rig->SetActive(true);
        }
    }
    // The dolly shot starts exactly on entry 0; from there Glide draws the camera towards entry 1.
    if (IsDolly && MainCamera != nullptr) {
        if (SceneObject* start = Entry(CameraPosDolly, 0, "OnCreated", "CameraPosDolly")) {
            MainCamera->Object().SetPosition(start->Position());
        }
    }
}

// A reloaded scene's controller takes over at its own creation; clearing here only keeps a destroyed
// controller from being reached in between.
void ControllerKreo::OnDestroyed() {
    WithdrawInstance();
}

// Returns the address of a member list, not a copy, so the selection follows later changes to that
// list. An id outside 0 to 3 returns the present selection, which makes assigning the result
// harmless there.
std::vector<Station*>* ControllerKreo::StationListOfPath(int path) {
    switch (path) {
        case 0: return &AllStationForPath_1;
        case 1: return &AllStationForPath_2;
        case 2: return &AllStationForPath_3;
        case 3: return &AllStationForPath_4;
        default: return tempListStation;
    }
}

std::vector<Vagon*>* ControllerKreo::VagonListOfTrain(int train) {
    switch (train) {
        case 0: return &AllVagonForPath_1;
        case 1: return &AllVagonForPath_2;
        case 2: return &AllVagonForPath_3;
        case 3: return &AllVagonForPath_4;
        default: return tempListVagon;
    }
}

// Works back from the selected pointer instead of CurrentPathId, because past path 4 the id grows
// while the list stays, and the log must name the list really searched.
const char* ControllerKreo::StationListName() const {
    if (tempListStation == &AllStationForPath_2) return "AllStationForPath_2";
    if (tempListStation == &AllStationForPath_3) return "AllStationForPath_3";
    if (tempListStation == &AllStationForPath_4) return "AllStationForPath_4";
    return "AllStationForPath_1";
}

const char* ControllerKreo::VagonListName() const {
    if (tempListVagon == &AllVagonForPath_2) return "AllVagonForPath_2";
    if (tempListVagon == &AllVagonForPath_3) return "AllVagonForPath_3";
    if (tempListVagon == &AllVagonForPath_4) return "AllVagonForPath_4";
    return "AllVagonForPath_1";
}

// The index, and the path when the list runs out, advance before anything is looked up. A step
// that finds no entry therefore still uses up its turn, and the next call goes on to the following
// station.
void ControllerKreo::UpgradeStation() {
    // The length tested is that of the list selected before this step, even after a forced path.
    int next = CurrentStationId + 1;
    // With ten stations, index 9 makes next 10, so the path id goes up and the index restarts at
    // 0. When path 4's list runs out the id becomes 4, the same list stays selected and its
    // stations come round again from entry 0.
    if (next >= static_cast<int>(tempListStation->size())) {
        CurrentPathId += 1;
        next = 0;
    }
    CurrentStationId = next;

    // Beyond path 4 no list is selected: the last one stays.
    tempListStation = StationListOfPath(CurrentPathId);
    // The first path has no entry in AllPath or AllTrain, so both lists are shifted by one: path
    // id 1 uses entry 0 and id 3 uses entry 2.
    if (CurrentPathId >= 1 && CurrentPathId <= 3) {
        const int entry = CurrentPathId - 1;
        DisablingObjects* path = Entry(AllPath, entry, "UpgradeStation", "AllPath");
        if (path == nullptr) {
            return;
        }
        // The path's own active flag records that it was opened. The train is looked up before
        // that flag is set: otherwise a missing train would leave the path marked open, and later
        // steps would skip this block.
        if (!path->Object().ActiveSelf()) {
            SceneObject* train = Entry(AllTrain, entry, "UpgradeStation", "AllTrain");
            if (train == nullptr) {
                return;
            }
            path->Object().SetActive(true);
            path->CallDisablingObjects();
            train->SetActive(true);
        }
    }

    Station* station = Entry(*tempListStation, CurrentStationId, "UpgradeStation", StationListName());
    if (station == nullptr) {
        return;
    }
    station->BuyMe();
    if (UpgradeContainerStation != nullptr) {
        UpgradeContainerStation->PlayEffects();
    }
    // Counts purchases made, not steps taken: the returns above leave it unchanged.
    StationLvl += 1;

    if (IsOrbital) {
        // Found before the others are switched off, so a miss leaves the present orbital rig
        // running. The purchase above has already happened by then.
        SceneObject* rig = Entry(CameraPosOrbital, CurrentPathId, "UpgradeStation", "CameraPosOrbital");
        if (rig == nullptr) {
            return;
        }
        for (SceneObject* each : CameraPosOrbital) {
            if (each != nullptr) {
                each->SetActive(false);
            }
        }
        rig->SetActive(true);
    }
}

// CurrentVagonId starts at -1, so the first call buys entry 0, whereas CurrentStationId starts at
// 0 and the first station step buys entry 1. With 17 wagons in a list, calls 1 to 17 stay on one
// train and call 18 moves to the next.
void ControllerKreo::UpgradeVagon() {
    int next = CurrentVagonId + 1;
    if (next >= static_cast<int>(tempListVagon->size())) {
        CurrentTrainId += 1;
        next = 0;
    }
    CurrentVagonId = next;

    tempListVagon = VagonListOfTrain(CurrentTrainId);
    if (CurrentTrainId >= 1 && CurrentTrainId <= 3) {
        SceneObject* train = Entry(AllTrain, CurrentTrainId - 1, "UpgradeVagon", "AllTrain");
        if (train == nullptr) {
            return;
        }
        train->SetActive(true);
    }

    Vagon* vagon = Entry(*tempListVagon, CurrentVagonId, "UpgradeVagon", VagonListName());
    if (vagon == nullptr) {
        return;
    }
    vagon->BuyMe();
    if (UpgradeContainerVagon != nullptr) {
        UpgradeContainerVagon->PlayEffects();
    }
    VagonLvl += 1;
}

// The id sets the path alone. The station index carries on from where it stood, and the wagons
// follow their own train counter, so the train served depends on the wagons bought before. An
// unknown id returns before the wagon loop.
void ControllerKreo::OpenStation(int _id) {
    auto stations = [this](int count) {
        for (int i = 0; i < count; ++i) {
            UpgradeStation();
        }
    };
    switch (_id) {
        case 0:
            CurrentPathId = 0;
            stations(9);
            break;
        case 1:
            // Path 1's last station comes first, and crossing over opens path 2.
            stations(1);
            CurrentPathId = 1;
            stations(6);
            break;
        case 2:
            CurrentPathId = 2;
            stations(8);
            break;
        case 3:
            CurrentPathId = 3;
            stations(7);
            break;
        default:
            return;
    }
    for (int i = 0; i < WagonsPerTrain; ++i) {
        UpgradeVagon();
    }
}

void ControllerKreo::SwitchFPSCamera() {
    for (SceneObject* camera : AllFPSCamera) {
        if (camera != nullptr) {
            camera->SetActive(false);
        }
    }
    if (MainCamera != nullptr) {
        MainCamera->Object().SetActive(false);
    }
    // Cycles through the cameras of the paths reached so far: with CurrentPathId 2 the index runs
    // 0, 1, 2, 0. It advances before use, so the first switch there shows camera 1.
    IdCameraFps = IdCameraFps + 1 > CurrentPathId ? 0 : IdCameraFps + 1;
    if (SceneObject* camera = Entry(AllFPSCamera, IdCameraFps, "SwitchFPSCamera", "AllFPSCamera")) {
        camera->SetActive(true);
    }
}

// Brings the main camera back and picks the next target index; the movement itself is done by
// Glide over the following frames. In dolly or orbital mode Glide ignores that index.
void ControllerKreo::SwitchCameraTopDown() {
    for (SceneObject* camera : AllFPSCamera) {
        if (camera != nullptr) {
            camera->SetActive(false);
        }
    }
    if (MainCamera != nullptr) {
        MainCamera->Object().SetActive(true);
    }
    IdCameraTopDown = IdCameraTopDown + 1 > CurrentPathId ? 0 : IdCameraTopDown + 1;
}

void ControllerKreo::CreateBuyVFX(platform::Vector3 _position) {
    platform::Templates::Of(GetEngine()).Instantiate(BuyObjectVFX, _position, platform::Quaternion::Identity());
}

void ControllerKreo::OpenKreoPanel() {
    if (KreoPanel != nullptr) {
        GetEngine().Tweens().Scale(KreoPanel->Object(), Vector3::One(), PanelSeconds);
    }
}

// Hides the panel by shrinking it to zero scale; its active flag is not touched here.
void ControllerKreo::CloseKreoPanel() {
    if (KreoPanel != nullptr) {
        GetEngine().Tweens().Scale(KreoPanel->Object(), Vector3::Zero(), PanelSeconds);
    }
}

void ControllerKreo::ReloadScene() {
    platform::Log::Write("ReloadScene");
    GetEngine().Scenes().LoadSceneAsync(SceneName);
}

void ControllerKreo::PlayVehBulletAnimation() {
    for (VehBulletAnimationPlay* model : AllVehBulletAnimationPlay) {
        if (model != nullptr && model->Object().ActiveSelf()) {
            model->PlayRanodmAnim();
        }
    }
}

// Each call starts a further run without stopping one in progress. Overlapping runs share the
// station, wagon and camera counters, so together they advance the same build faster.
void ControllerKreo::PlayKreo() { StartSequence(StartKreo()); }

float ControllerKreo::VagonDisplayCost(int level) { return DisplayCost(level, 1.5f, 10); }
float ControllerKreo::StationDisplayCost(int level) { return DisplayCost(level, 1.8f, 15); }

// The camera work comes before the keys, so a switch made with Q or E reaches Look or Glide on the
// next frame.
void ControllerKreo::OnFrame() {
    Glide();
    Look();
    const platform::Input& input = GetEngine().GetInput();
    if (input.GetKeyDown(platform::Key::K)) {
        PlayKreo();
    }
    if (input.GetKeyDown(platform::Key::Q)) {
        SwitchFPSCamera();
    }
    if (input.GetKeyDown(platform::Key::E)) {
        SwitchCameraTopDown();
    }
    RefreshLabels();
}

// Each frame covers a fraction of the distance still left, so the camera slows as it nears its
// target. When both modes are set, dolly takes precedence over orbital.
void ControllerKreo::Glide() {
    if (MainCamera == nullptr) {
        return;
    }
    SceneObject& camera = MainCamera->Object();
    const float frame = GetEngine().GetTime().DeltaTime();
    if (IsDolly) {
        if (SceneObject* end = Entry(CameraPosDolly, 1, "OnFrame", "CameraPosDolly")) {
            camera.SetPosition(Vector3::Lerp(camera.Position(), end->Position(), 0.01f * frame));
        }
    } else if (CurrentPathId <= 5 && !IsOrbital) {
        if (SceneObject* target = Entry(CameraPos, IdCameraTopDown, "OnFrame", "CameraPos")) {
            // At 0.02 s per frame this is 4% of the remaining gap, leaving about 13% after one
            // second. The dolly's factor of 0.01 is 200 times slower.
            const float t = 2.0f * frame;
            camera.SetPosition(Vector3::Lerp(camera.Position(), target->Position(), t));
            camera.SetLocalRotation(platform::Quaternion::Lerp(camera.LocalRotation(), target->LocalRotation(), t));
        }
    }
}

// Turns the selected first-person camera by the stick, in degrees per frame and not scaled by
// frame time: half deflection at lookSpeed 2 turns 1 degree each frame. Roll is reset to 0 each
// time.
void ControllerKreo::Look() {
    SceneObject* camera = Entry(AllFPSCamera, IdCameraFps, "OnFrame", "AllFPSCamera");
    if (camera == nullptr) {
        return;
    }
    const platform::Vector2 stick = platform::Joystick::DeflectionOf(GetEngine(), CameraViewJoystick);
    const float dx = stick.x * lookSpeed;
    const float dy = stick.y * lookSpeed;
    // The vertical turn is summed separately because an Euler angle can express the same pitch as
    // -90 or 270, which a plain range test would misread. A sum of 89 with dy -3 reaches 92 and is
    // held at 90.
    xAxisClamp -= dy;
    const Vector3 euler = camera->EulerAngles();
    float pitch = 0.0f;
    if (xAxisClamp > 90.0f) {
        xAxisClamp = 90.0f;
        pitch = 90.0f;
    } else if (xAxisClamp < -90.0f) {
        xAxisClamp = -90.0f;
        // 270 degrees is the same direction as -90, matching the lower limit of the sum.
        pitch = 270.0f;
    } else {
        pitch = euler.x - dy;
    }
    const float yaw = euler.y + dx;
    camera->SetEulerAngles({pitch, yaw, 0.0f});
}

void ControllerKreo::RefreshLabels() {
    if (VagonLvlLabel != nullptr) {
        VagonLvlLabel->SetText("VAGON\n<size=30>" + std::to_string(VagonLvl) + " LVL.");
    }
    if (StationLvlLabel != nullptr) {
        StationLvlLabel->SetText("STATION\n<size=30>" + std::to_string(StationLvl) + " LVL.");
    }
    if (VagonCostLabel != nullptr) {
        VagonCostLabel->SetText(FormattingNum::Get(static_cast<double>(VagonDisplayCost(VagonLvl))));
    }
    if (StationCostLabel != nullptr) {
        StationCostLabel->SetText(FormattingNum::Get(static_cast<double>(StationDisplayCost(StationLvl))));
    }
}

// With no random part the run takes 30 station waits of 0.5 s (15 s), 68 wagon waits of 0.64 s
// (43.52 s), and three closings of 0.2 + 3 s (9.6 s), 68.12 s in all. Progress lives in the
// controller's shared counters, so a run continues from whatever was already bought.
platform::Sequence ControllerKreo::StartKreo() {
    const float timeWait = 0.64f;
    const float timeWaitFotStation = 0.5f;
    const float timeWaitNextPath = 3.0f;
    // Each wait draws its random part when it begins, so overlapping runs draw in the order they wait.
    auto random = [this] { return GetEngine().GetRandom().Range(-ShowcaseRandomPart, ShowcaseRandomPart); };
    int i = 0;
    for (int phase = 0; phase < 4; ++phase) {
        i = 0;
        while (i < ShowcaseStationSteps[phase]) {
            co_await platform::WaitSeconds{timeWaitFotStation + random()};
            UpgradeStation();
            i += 1;
        }
        i = 0;
        while (i < WagonsPerTrain) {
            co_await platform::WaitSeconds{timeWait + random()};
            UpgradeVagon();
            i += 1;
        }
        if (phase < 3) {
            // The closing step crosses into the next path, and the camera moves on to it.
            co_await platform::WaitSeconds{ShowcaseClosingWait};
            // From a fresh start with ten stations on path 1, the nine steps buy entries 1 to 9.
            // This tenth one finds the list used up and buys entry 0 of path 2, which is why the
            // next phase starts at entry 1.
            UpgradeStation();
            IdCameraTopDown += 1;
            co_await platform::WaitSeconds{timeWaitNextPath};
        }
    }
    // The last phase has no closing step, so the camera index and path id are moved on here. A run
    // from a fresh start raises the camera index to 4: three closings and this one.
    IdCameraTopDown += 1;
    CurrentPathId += 1;
}

}  // namespace corvalen

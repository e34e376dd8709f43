// The staging scene's controller: free station and wagon purchases path by path, the camera glide and the
// first-person look, the staging keys and labels, the staging panel's operations and the scripted showcase.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/base/SharedInstance.h"
#include "platform/core/Sequence.h"
#include "platform/math/Vector3.h"

namespace corvalen::platform {
class Camera;
class Image;
class SceneObject;
class TextLabel;
}  // namespace corvalen::platform

namespace corvalen {

class DisablingObjects;
class Station;
class UpgradeContainer;
class Vagon;
class VehBulletAnimationPlay;

// While an instance exists, stations and wagons start hidden, stations pay no fares, and every purchase
// asks this controller for its effect. Indices past a configured list are checked: the first miss of each
// list by each operation is logged, and that operation (or that part of the frame) does nothing more.
class ControllerKreo : public platform::Component, public platform::SharedInstance<ControllerKreo> {
public:
    // The scene this controller lives in, reloaded by ReloadScene.
    static constexpr const char* SceneName = "Main_for_kreo";
    // The on-screen joystick the first-person look steers by.
    static constexpr const char* CameraViewJoystick = "CameraView";
    // The balance the staging scene is given (the economy's own first-frame load may replace it).
    static constexpr double StagingMoney = 1e12;

    std::vector<Station*> AllStationForPath_1;
    std::vector<Station*> AllStationForPath_2;
    std::vector<Station*> AllStationForPath_3;
    std::vector<Station*> AllStationForPath_4;
    int CurrentPathId = 0;
    int CurrentStationId = 0;
    std::vector<DisablingObjects*> AllPath;

private:
    std::vector<Station*>* tempListStation = &AllStationForPath_1;

public:
    std::vector<Vagon*> AllVagonForPath_1;
    std::vector<Vagon*> AllVagonForPath_2;
    std::vector<Vagon*> AllVagonForPath_3;
    std::vector<Vagon*> AllVagonForPath_4;
    int CurrentTrainId = 0;

private:
    int CurrentVagonId = -1;

public:
    std::vector<platform::SceneObject*> AllTrain;

private:
    std::vector<Vagon*>* tempListVagon = &AllVagonForPath_1;

public:
    // Template names: the effect left where a removed decoration stood, and the purchase effect.
    std::string DisablingObjectVFX;
    std::string BuyObjectVFX;
    std::vector<platform::SceneObject*> CameraPos;
    bool IsOrbital = false;
    std::vector<platform::SceneObject*> CameraPosOrbital;
    bool IsDolly = false;
    std::vector<platform::SceneObject*> CameraPosDolly;
    platform::Camera* MainCamera = nullptr;
    // The station and wagon panels; the scene puts the panel classes of the same names here.
    UpgradeContainer* UpgradeContainerStation = nullptr;
    UpgradeContainer* UpgradeContainerVagon = nullptr;
    platform::TextLabel* VagonLvlLabel = nullptr;
    platform::TextLabel* StationLvlLabel = nullptr;
    platform::TextLabel* VagonCostLabel = nullptr;
    platform::TextLabel* StationCostLabel = nullptr;
    int VagonLvl = 0;
    int StationLvl = 0;
    std::vector<VehBulletAnimationPlay*> AllVehBulletAnimationPlay;
    float lookSpeed = 2.0f;

private:
    float xAxisClamp = 1.0f;

public:
    platform::Image* KreoPanel = nullptr;
    int IdCameraFps = 0;
    std::vector<platform::SceneObject*> AllFPSCamera;
    int IdCameraTopDown = 0;

    // One free station purchase: the next station of the current path, moving on to the next path when
    // the current list is used up (which opens that path and its train once).
    void UpgradeStation();
    // One free wagon purchase: the next wagon of the current train, moving on to the next train when the
    // current list is used up; a wagon of trains 2 to 4 activates its train every time.
    void UpgradeVagon();
    // A whole path (0 to 3) at once; any other id does nothing.
    void OpenStation(int _id);
    void SwitchFPSCamera();
    void SwitchCameraTopDown();
    // A new copy of BuyObjectVFX at a world position (nothing when the template is missing).
    void CreateBuyVFX(platform::Vector3 _position);
    void OpenKreoPanel();
    void CloseKreoPanel();
    void ReloadScene();
    void PlayVehBulletAnimation();
    void PlayKreo();

    // A new showcase run, for the caller to start on this controller: four paths built step by step, with
    // pauses between the steps, 68.12 s long when every random part is 0.
    platform::Sequence StartKreo();

    // The display costs the two cost labels show: L^1.5 × (L × 10) and L^1.8 × (L × 15) in single precision.
    static float VagonDisplayCost(int level);
    static float StationDisplayCost(int level);

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void Glide();
    void Look();
    void RefreshLabels();
    const char* StationListName() const;
    const char* VagonListName() const;
    std::vector<Station*>* StationListOfPath(int path);
    std::vector<Vagon*>* VagonListOfTrain(int train);
    // The entry at index, or nullptr after logging the miss (once per operation and list).
    template <class T>
    T* Entry(const std::vector<T*>& list, int index, std::string_view operation, std::string_view listName);
    void ReportMissing(std::string_view operation, std::string_view listName, int index, std::size_t size);

    std::vector<std::string> reported_;
};

}  // namespace corvalen

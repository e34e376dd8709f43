// The test world's objects, in the creation order a real world scene uses: the world controller first.
#include "support/TestWorldScene.h"

#include "economy/GameController.h"
#include "interface/SoundController.h"
#include "interface/UiController.h"
#include "interface/Window.h"
#include "interface/WindowsController.h"
#include "platform/Image.h"
#include "platform/TextLabel.h"
#include "progress/WorldController.h"
#include "progress/WorldUiConainer.h"
#include "services/AdsController.h"

namespace corvalen::testing {

using platform::Color;
using platform::Engine;
using platform::Image;
using platform::SceneObject;
using platform::TextLabel;
using platform::Vector3;

std::shared_ptr<const platform::AudioClip> TestWorldScene::Clip(const std::string& name) {
    return platform::AudioClip::Synthesize(name, 0.05f, 8000, [](float) { return 0.0f; });
}

void TestWorldScene::Register(Engine& engine) {
    engine.Scenes().Register("Main", [](Engine& e) { Build(e, 1); });
    engine.Scenes().Register("Main_2", [](Engine& e) { Build(e, 2); });
    engine.Scenes().Register("Loader", [](Engine& e) { e.CreateObject("Loader"); });
}

void TestWorldScene::Build(Engine& engine, int world) {
    auto label = [&engine](const std::string& name, SceneObject* parent = nullptr) -> TextLabel& {
        return engine.CreateObject(name, parent).AddComponent<TextLabel>();
    };
    auto image = [&engine](const std::string& name, SceneObject* parent = nullptr) -> Image& {
        return engine.CreateObject(name, parent).AddComponent<Image>();
    };

    auto& worldController = engine.CreateObject("World").AddComponent<WorldController>();
    worldController.CurrentIdWorld = world;
    worldController.WorldIdLabel = &label("WorldIdLabel");

    engine.CreateObject("Game").AddComponent<GameController>();

    auto& sound = engine.CreateObject("Sound").AddComponent<SoundController>();
    sound._reward = {Clip("reward-a"), Clip("reward-b")};
    sound._levelIncome = Clip("level");
    sound._cameraClick = Clip("camera");
    sound._buttonClick = Clip("button");
    sound._upgrade = Clip("upgrade");
    sound._tapToSpeed = Clip("tap");

    engine.CreateObject("Ads").AddComponent<AdsController>();

    SceneObject& hud = engine.CreateObject("Hud");
    auto& ui = hud.AddComponent<UiController>();
    ui.label_player_count_money = &label("Money", &hud);
    ui.label_player_lvl = &label("Level", &hud);
    ui.progress_bar_player_lvl = &image("LevelBar", &hud);
    ui.levelUP_button = &image("LevelUpButton", &hud);
    ui.levelUP_button->Object().SetLocalScale(Vector3{1, 0, 1});
    ui.blackScreen_for_windows = &image("LevelUpBackdrop", &hud);
    ui.blackScreen_for_windows->color = Color{0, 0, 0, 0};
    ui.blackScreen_for_windows->Object().SetActive(false);
    SceneObject& levelUpWindow = engine.CreateObject("LevelUpWindow", &hud);
    levelUpWindow.SetLocalScale(Vector3{0, 1, 1});
    ui.levelUpWindow = &levelUpWindow;
    ui.levelUp_reward_label = &label("LevelUpReward", &levelUpWindow);

    auto& windows = hud.AddComponent<WindowsController>();
    auto window = [&engine, &hud](const std::string& name) -> Window& {
        SceneObject& object = engine.CreateObject(name, &hud);
        object.SetLocalScale(Vector3::Zero());
        return object.AddComponent<Window>();
    };
    windows.OfflineEarnWindow = &window("OfflineEarnWindow");
    windows.TimeTravel = &window("TimeTravelWindow");
    windows.SpeedX2 = &window("SpeedX2Window");
    windows.BlackBG = &image("PopupBackdrop", &hud);
    windows.BlackBG->color = Color{0, 0, 0, 0};
    windows.BlackBG->Object().SetLocalScale(Vector3::Zero());

    for (int id = 1; id <= 2; ++id) {
        SceneObject& button = engine.CreateObject("World" + std::to_string(id) + "Button", &hud);
        auto& choice = button.AddComponent<WorldUiConainer>();
        choice.Id = id;
        choice.ButtonSelected = &button.AddComponent<Image>();
        choice.ButtonSelectedLabel = &label("Label", &button);
        choice.Selected = Color{0.2f, 0.8f, 0.3f, 1};
        choice.UnSelected = Color{0.5f, 0.5f, 0.5f, 1};
    }
}

}  // namespace corvalen::testing

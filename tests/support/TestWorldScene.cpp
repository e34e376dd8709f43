// The test world's objects, in the creation order a real world scene uses: the world controller first.
#include "support/TestWorldScene.h"

#include "economy/GameController.h"
#include "interface/SoundController.h"
#include "interface/UiController.h"
#include "interface/Window.h"
#include "interface/WindowsController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "progress/OfflineEarn.h"
#include "progress/PushController.h"
#include "services/FacebookController.h"
#include "services/GameAnalyticsController.h"
#include "progress/TimeTravelController.h"
#include "progress/WorldController.h"
#include "progress/WorldUiConainer.h"
#include "services/AdsController.h"
#include "train/X2SpeedController.h"

namespace corvalen::testing {

using platform::Color;
using platform::Engine;
using platform::Image;
using platform::SceneObject;
using platform::TextLabel;
using platform::Vector3;

// Builds a small game scene in code and wires its controllers by pointer. Clip supplies silent
// cues that are told apart by name, Register ties scene names to world numbers, and Build creates
// the objects for one world. Inside Build, small lambdas create labels, images, controls and
// windows, and the addresses of the results are stored in the controllers. The economy buttons
// look up GameController::Instance when pressed, so they hold no pointer to a particular
// controller.
std::shared_ptr<const platform::AudioClip> TestWorldScene::Clip(const std::string& name) {
    return platform::AudioClip::Synthesize(name, 0.05f, 8000, [](float) { return 0.0f; });
}

void TestWorldScene::Register(Engine& engine) {
    engine.Scenes().Register("Main", [](Engine& e) { Build(e, 1); });
    engine.Scenes().Register("Main_2", [](Engine& e) { Build(e, 2); });
    engine.Scenes().Register("Loader", [](Engine& e) { e.CreateObject("Loader"); });
}

void TestWorldScene::Build(Engine& engine, int world) {
    // The written return type matters: a deduced one would drop the reference and return a copy,
    // whose address would be useless to the controllers. Without a parent the pointer passed on is
    // null.
    auto label = [&engine](const std::string& name, SceneObject* parent = nullptr) -> TextLabel& {
        return engine.CreateObject(name, parent).AddComponent<TextLabel>();
    };
    auto image = [&engine](const std::string& name, SceneObject* parent = nullptr) -> Image& {
        return engine.CreateObject(name, parent).AddComponent<Image>();
    };

    auto& worldController = engine.CreateObject("World").AddComponent<WorldController>();
    // The one place where the world number is used; the other objects are built alike for both
    // worlds.
    worldController.CurrentIdWorld = world;
    worldController.WorldIdLabel = &label("WorldIdLabel");

    engine.CreateObject("Game").AddComponent<GameController>();

    auto& sound = engine.CreateObject("Sound").AddComponent<SoundController>();
    // Two differently named reward clips let a test see which of them was played.
    sound._reward = {Clip("reward-a"), Clip("reward-b")};
    sound._levelIncome = Clip("level");
    sound._cameraClick = Clip("camera");
    sound._buttonClick = Clip("button");
    sound._upgrade = Clip("upgrade");
    sound._tapToSpeed = Clip("tap");

    engine.CreateObject("Ads").AddComponent<AdsController>();

    // The HUD on a canvas, in draw order: what is created later lies on top. The level-up backdrop covers
    // the level-up button, and the pop-up backdrop lies under the pop-up windows.
    SceneObject& hud = engine.CreateObject("Hud");
    hud.AddComponent<platform::Canvas>();
    // Adds a new UiRect on each call, so it is called once per object.
    auto place = [](SceneObject& object, platform::Vector2 point, platform::Vector2 size) {
        object.AddComponent<platform::UiRect>().Anchor(point, size);
    };
    auto& ui = hud.AddComponent<UiController>();
    ui.label_player_count_money = &label("Money", &hud);
    place(ui.label_player_count_money->Object(), {0.5f, 0.95f}, {400, 80});
    ui.label_player_lvl = &label("Level", &hud);
    place(ui.label_player_lvl->Object(), {0.2f, 0.95f}, {200, 80});
    ui.progress_bar_player_lvl = &image("LevelBar", &hud);
    // The bar only displays progress, so it is kept from taking touches.
    ui.progress_bar_player_lvl->raycastTarget = false;
    place(ui.progress_bar_player_lvl->Object(), {0.5f, 0.9f}, {800, 30});
    ui.levelUP_button = &image("LevelUpButton", &hud);
    place(ui.levelUP_button->Object(), {0.5f, 0.8f}, {300, 120});
    // Zero height hides the button while its object stays active; it shows once something restores
    // the y scale.
    ui.levelUP_button->Object().SetLocalScale(Vector3{1, 0, 1});
    ui.levelUP_button->Object().AddComponent<platform::Button>().AddListener(
        [] { GameController::Instance->GetLevel(); });
    ui.blackScreen_for_windows = &image("LevelUpBackdrop", &hud);
    ui.blackScreen_for_windows->color = Color{0, 0, 0, 0};
    // This backdrop is hidden by being inactive as well as transparent, whereas the pop-up
    // backdrop below stays active and is hidden by zero scale.
    ui.blackScreen_for_windows->Object().SetActive(false);
    SceneObject& levelUpWindow = engine.CreateObject("LevelUpWindow", &hud);
    place(levelUpWindow, {0.5f, 0.5f}, {800, 900});
    // Only the width is zero, so restoring x alone opens the window to its full 800 by 900.
    levelUpWindow.SetLocalScale(Vector3{0, 1, 1});
    ui.levelUpWindow = &levelUpWindow;
    ui.levelUp_reward_label = &label("LevelUpReward", &levelUpWindow);
    // Makes an image, gives it the common 300 by 120 size and puts a button on the same object.
    // The action is taken by value and moved into the listener, so the caller's lambda need not
    // outlive the call.
    auto control = [&](const std::string& name, SceneObject& parent, platform::Vector2 point,
                       std::function<void()> action) {
        Image& face = image(name, &parent);
        place(face.Object(), point, {300, 120});
        face.Object().AddComponent<platform::Button>().AddListener(std::move(action));
    };
    control("Collect", levelUpWindow, {0.3f, 0.2f}, [] { GameController::Instance->GetLevelUpReward(1); });
    control("CollectX3", levelUpWindow, {0.7f, 0.2f}, [] { GameController::Instance->AdsGetRewardX3(); });

    auto& windows = hud.AddComponent<WindowsController>();
    windows.BlackBG = &image("PopupBackdrop", &hud);
    windows.BlackBG->color = Color{0, 0, 0, 0};
    // Zero scale on every axis hides the backdrop, so a controller must change both its scale and
    // its alpha before it can be seen.
    windows.BlackBG->Object().SetLocalScale(Vector3::Zero());
    // Builds a centred window that starts at zero scale, together with its own close button. The
    // button is a child, so it is scaled with the window and is hidden along with it.
    auto window = [&](const std::string& name) -> Window& {
        SceneObject& object = engine.CreateObject(name, &hud);
        place(object, {0.5f, 0.5f}, {300, 300});
        object.SetLocalScale(Vector3::Zero());
        Window& added = object.AddComponent<Window>();
        // The lambda refers to the component and not to a local copy, so it still works after
        // window returns. All three windows name this button "Close", so the name alone does not
        // say which window it belongs to.
        control("Close", object, {0.5f, 0.1f}, [&added] { added.CloseWindow(); });
        return added;
    };
    windows.OfflineEarnWindow = &window("OfflineEarnWindow");
    windows.TimeTravel = &window("TimeTravelWindow");
    windows.SpeedX2 = &window("SpeedX2Window");

    hud.AddComponent<X2SpeedController>();
    // The offline and time-travel controllers sit on HUD objects of their own, separate from the
    // pop-up windows with similar names created above.
    SceneObject& offline = engine.CreateObject("Offline", &hud);
    auto& earn = offline.AddComponent<OfflineEarn>();
    earn.OfflineTimeLabel = &label("OfflineTime", &offline);
    earn.MaximunOfflineTimeLabel = &label("OfflineMaximum", &offline);
    earn.OfflineEarnedLabel = &label("OfflineEarned", &offline);
    SceneObject& travel = engine.CreateObject("TimeTravel", &hud);
    travel.AddComponent<TimeTravelController>().ValueLabel = &label("TimeTravelValue", &travel);

    SceneObject& services = engine.CreateObject("Services");
    services.AddComponent<PushController>();
    services.AddComponent<GameAnalyticsController>();
    services.AddComponent<FacebookController>();

    // The ids run from 1 to match the world numbers that Register passes to Build.
    for (int id = 1; id <= 2; ++id) {
        SceneObject& button = engine.CreateObject("World" + std::to_string(id) + "Button", &hud);
        // World 1 gets the left place at 0.3 and world 2 the right one at 0.7; a third id would
        // land on top of world 2.
        place(button, {id == 1 ? 0.3f : 0.7f, 0.05f}, {250, 100});
        auto& choice = button.AddComponent<WorldUiConainer>();
        choice.Id = id;
        button.AddComponent<platform::Button>().AddListener(choice, [&choice] { choice.ChoiseLocation(); });
        // The image goes on the button object itself, while the label is a child object.
        choice.ButtonSelected = &button.AddComponent<Image>();
        choice.ButtonSelectedLabel = &label("Label", &button);
        choice.Selected = Color{0.2f, 0.8f, 0.3f, 1};
        choice.UnSelected = Color{0.5f, 0.5f, 0.5f, 1};
    }
}

}  // namespace corvalen::testing

// The real world scenes: what they hold, that a new player earns from the first pass, that every control a
// script can press is there, and that the start-up scene reopens the last world.
#include <gtest/gtest.h>

#include "economy/GameController.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/UiSystem.h"
#include "progress/WorldController.h"
#include "scenes/SceneCatalog.h"
#include "scenes/WorldSceneBuilder.h"
#include "support/EngineFixture.h"
#include "train/StationsController.h"
#include "train/TrainController.h"

namespace corvalen::testing {
namespace {

class WorldSceneTest : public EngineFixture {
protected:
    WorldSceneTest() { SceneCatalog::RegisterAll(engine); }
    void Open(const char* scene) {
        engine.Scenes().LoadSceneAsync(scene);
        StepFrames(3);
    }
};

TEST_F(WorldSceneTest, MainHoldsTenStationsAndSeventeenWagonsAndANewPlayerEarnsAtOnce) {
    Open("Main");
    ASSERT_NE(StationsController::Instance, nullptr);
    EXPECT_EQ(StationsController::Instance->allStation.size(), 10u);
    EXPECT_EQ(TrainController::Instance->allVagons.size(), 17u);
    EXPECT_TRUE(StationsController::Instance->allStation.front()->Object().ActiveSelf());
    EXPECT_FALSE(StationsController::Instance->allStation.back()->Object().ActiveSelf());
    EXPECT_EQ(WorldController::Instance->CurrentIdWorld, 1);
    const double start = GameController::Instance->curMoney;
    StepSeconds(3.0);
    EXPECT_GT(GameController::Instance->curMoney, start);  // the locomotive pays as a car
}

TEST_F(WorldSceneTest, EveryControlAScriptCanPressIsThere) {
    Open("Main");
    auto& ui = platform::UiSystem::Of(engine);
    for (const char* name : {"TicketBuy", "SpeedBuy", "VagonBuy", "StationBuy", "World1Button", "World2Button",
                             "CameraButton", "TimeTravelButton", "SpeedX2Button"}) {
        EXPECT_TRUE(ui.ScreenCentreOf(name).has_value()) << name;
    }
    // Hidden until asked for: the level-up button and the windows' controls.
    for (const char* name :
         {"LevelUpButton", "Collect", "CollectX3", "OfflineCollect", "TimeTravelCollect", "SpeedX2Video"}) {
        EXPECT_FALSE(ui.ScreenCentreOf(name).has_value()) << name;
    }
    // Every wagon the panel sells appears.
    GameController::Instance->AddMoney(1.0e9);
    StepFrames(1);
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(ui.ScreenCentreOf("VagonBuy").has_value());
        input().QueueTouchDown(0, *ui.ScreenCentreOf("VagonBuy"));
        input().QueueTouchUp(0, *ui.ScreenCentreOf("VagonBuy"));
        StepFrames(2);
    }
    EXPECT_EQ(GameController::Instance->curLvlVagon, 17);
    int shown = 0;
    for (const Vagon* vagon : TrainController::Instance->allVagons) {
        shown += vagon->IsBuyed && vagon->SelfMeshrender->IsDrawn() ? 1 : 0;
    }
    EXPECT_EQ(shown, 16);
}

TEST_F(WorldSceneTest, TheStartUpSceneOpensTheLastWorld) {
    Open(SceneCatalog::Loader);
    EXPECT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{"Main"}));
    engine.Prefs().SetInt("LastWorld", 2);
    // World 2 opens again only while the player level opens it.
    Open(SceneCatalog::Loader);
    EXPECT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{"Main"}));
    EXPECT_EQ(engine.Prefs().GetInt("LastWorld"), 1);  // world 1 remembers itself as it starts
    engine.Prefs().SetInt("LastWorld", 2);
    engine.Prefs().SetInt("curLvlPlayer", 25);
    Open(SceneCatalog::Loader);
    EXPECT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{"Main_2"}));
    EXPECT_EQ(WorldController::Instance->CurrentIdWorld, 2);
}

}  // namespace
}  // namespace corvalen::testing

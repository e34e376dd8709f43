// Worlds: the level-25 gate and the button texts, and a switch that saves under the old world's keys and
// really loads the other world's scene through the scene registry.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "progress/WorldUiConainer.h"
#include "support/FrameAction.h"
#include "support/WorldFixture.h"

namespace corvalen::testing {
namespace {

class WorldSwitchTest : public WorldFixture {
protected:
    WorldUiConainer& Button(int id) {
        return *Object(id == 1 ? "World1Button" : "World2Button").GetComponent<WorldUiConainer>();
    }
    std::string Text(int id) { return Button(id).ButtonSelectedLabel->Text(); }
};

TEST_F(WorldSwitchTest, TheWorldTwoButtonIsLockedBelowLevelTwentyFive) {
    Start();
    EXPECT_EQ(WorldController::Instance->WorldIdLabel->Text(), "1");
    EXPECT_EQ(Text(1), "Selected");
    EXPECT_EQ(Button(1).ButtonSelected->color, Button(1).Selected);
    EXPECT_EQ(Text(2), "need \n 25 lvl.");
    EXPECT_EQ(Button(2).ButtonSelected->color, Button(2).UnSelected);

    game().curLvlPlayer = 24;
    Button(2).ChoiseLocation();
    Button(1).ChoiseLocation();  // the current world: nothing
    StepFrames(3);
    EXPECT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{"Main"}));
    EXPECT_FALSE(engine.Prefs().HasKey("curLvlTicket_1"));  // nothing was saved

    game().curLvlPlayer = 25;
    game().AddMoney(0.0);  // the money-changed event refreshes the buttons
    EXPECT_EQ(Text(2), "Choise");
    EXPECT_EQ(Button(2).ButtonSelected->color, Button(2).UnSelected);
}

TEST_F(WorldSwitchTest, ASwitchSavesUnderTheOldWorldAndLoadsTheOther) {
    Start();
    GameController& one = game();
    one.curLvlPlayer = 25;
    one.curLvlTicket = 4;
    one.curLvlSpeed = 3;
    one.AddMoney(500.0);
    const double money = one.curMoney;
    const double earned = one.curMoneyEarn;

    Button(2).ChoiseLocation();
    EXPECT_EQ(engine.Prefs().GetInt("curLvlTicket_1"), 4);  // saved at once, under world 1's keys
    EXPECT_EQ(engine.Prefs().GetInt("curLvlPlayer"), 25);
    Button(2).ChoiseLocation();  // a second press while switching is ignored
    Step();  // the sequence waits one frame, then asks for the load
    EXPECT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{"Main"}));
    Step();  // the load is carried out at the start of the next frame
    ASSERT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{"Main_2"}));
    EXPECT_EQ(WorldController::Instance->CurrentIdWorld, 2);
    EXPECT_EQ(WorldController::Instance->WorldIdLabel->Text(), "2");
    EXPECT_DOUBLE_EQ(game().curMoney, money);
    EXPECT_DOUBLE_EQ(game().curMoneyEarn, earned);
    EXPECT_EQ(game().curLvlPlayer, 25);
    EXPECT_EQ(game().curLvlTicket, 1);  // a first visit: fresh upgrade levels
    EXPECT_EQ(game().curLvlSpeed, 1);
    EXPECT_EQ(Text(2), "Selected");
    EXPECT_EQ(Text(1), "Choise");

    // Back to world 1, without a level test, finding its own levels again.
    game().curLvlTicket = 9;
    game().curLvlPlayer = 3;
    Button(1).ChoiseLocation();
    StepFrames(2);
    ASSERT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{"Main"}));
    EXPECT_EQ(game().curLvlTicket, 4);
    EXPECT_EQ(game().curLvlSpeed, 3);
    EXPECT_EQ(game().curLvlPlayer, 3);
    EXPECT_EQ(engine.Prefs().GetInt("curLvlTicket_2"), 9);
}

TEST_F(WorldSwitchTest, MoneyEarnedWhileTheSwitchIsUnderWayIsKept) {
    Start();
    game().curLvlPlayer = 25;
    Button(2).ChoiseLocation();  // saves at once, then waits a frame before asking for world 2
    auto& earner = engine.CreateObject("Earner").AddComponent<FrameAction>();
    earner.action = [this] { game().AddMoney(250.0); };  // a fare in the frame between
    const double expected = game().curMoney + 250.0;
    StepFrames(2);
    ASSERT_EQ(WorldController::Instance->CurrentIdWorld, 2);
    EXPECT_DOUBLE_EQ(game().curMoney, expected);
}

TEST_F(WorldSwitchTest, OnlyTheNewScenesDisplaysHearTheMoneyEvent) {
    Start();
    game().curLvlPlayer = 30;
    Button(2).ChoiseLocation();
    StepFrames(2);
    // The old scene's displays were destroyed with it; crediting now refreshes only the new ones.
    game().AddMoney(1000.0);
    EXPECT_EQ(ui().label_player_count_money->Text(), "1.01K");
    EXPECT_EQ(GameController::OnRefreshMoneyReceived.SubscriberCount(), 3u);  // the HUD and two buttons
}

}  // namespace
}  // namespace corvalen::testing

// The HUD texts, the level-up window with its backdrop, and the pop-up windows, at their times.
#include <gtest/gtest.h>

#include "interface/Window.h"
#include "interface/WindowsController.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "support/WorldFixture.h"

namespace corvalen::testing {
namespace {

using platform::Color;
using platform::Vector3;

class HudAndWindowsTest : public WorldFixture {
protected:
    void SetUp() override { Start(); }
    platform::Image& Backdrop() { return *ui().blackScreen_for_windows; }
    platform::SceneObject& LevelUpWindow() { return *ui().levelUpWindow; }

    // Taps where a player would: the centre of the named control, through the real hit test.
    void Tap(platform::Vector2 point) {
        input().QueueTouchDown(0, point);
        Step();
        input().QueueTouchUp(0, point);
        Step();
    }
    platform::Vector2 CentreOf(const char* name) {
        const auto centre = platform::UiSystem::Of(engine).ScreenCentreOf(name);
        EXPECT_TRUE(centre.has_value()) << name;
        return centre.value_or(platform::Vector2{});
    }
};

TEST_F(HudAndWindowsTest, TheLevelUpBackdropCoversTheLevelUpButtonWhileTheWindowIsOpen) {
    game().AddMoney(11.0);
    StepSeconds(0.2);  // the button has grown in
    const platform::Vector2 button = CentreOf("LevelUpButton");
    Tap(button);
    EXPECT_EQ(game().curLvlPlayer, 2);
    StepSeconds(0.5);
    Tap(button);  // the backdrop now lies over the button: no second level
    EXPECT_EQ(game().curLvlPlayer, 2);

    const double before = game().curMoney;
    Tap(CentreOf("Collect"));
    EXPECT_DOUBLE_EQ(game().curMoney - before, static_cast<double>(22.815275f));
    EXPECT_FALSE(game().levelUpState);
    StepSeconds(0.5);
    EXPECT_FALSE(Backdrop().Object().ActiveSelf());
}

TEST_F(HudAndWindowsTest, TheHudFollowsTheEconomy) {
    EXPECT_EQ(ui().label_player_count_money->Text(), "12");
    EXPECT_EQ(ui().label_player_lvl->Text(), "lvl. 1");
    game().AddMoney(1222.0);
    EXPECT_EQ(ui().label_player_count_money->Text(), "1.23K");
    game().curLvlPlayer = 7;
    ui().RefreshUI();
    EXPECT_EQ(ui().label_player_lvl->Text(), "lvl. 7");
}

TEST_F(HudAndWindowsTest, TheLevelUpWindowOpensAndClosesWithItsBackdrop) {
    game().AddMoney(11.0);
    game().GetLevel();  // level 2 in world 1
    EXPECT_EQ(ui().levelUp_reward_label->Text(), "$ 23");
    EXPECT_TRUE(Backdrop().Object().ActiveSelf());
    Step();  // the tweens read their start values
    StepFrames(18);  // 0.3 s
    EXPECT_FLOAT_EQ(LevelUpWindow().LocalScale().x, 1.0f);
    EXPECT_LT(Backdrop().color.a, 175.0f / 255.0f);
    StepFrames(12);  // 0.5 s
    EXPECT_EQ(Backdrop().color, (Color{0, 0, 0, 175.0f / 255.0f}));

    game().GetLevelUpReward(1);
    Step();
    StepFrames(9);  // 0.15 s
    EXPECT_FLOAT_EQ(LevelUpWindow().LocalScale().x, 0.0f);
    EXPECT_TRUE(Backdrop().Object().ActiveSelf());
    StepFrames(9);  // 0.3 s: the fade has ended and hides the backdrop
    EXPECT_EQ(Backdrop().color.a, 0.0f);
    EXPECT_FALSE(Backdrop().Object().ActiveSelf());
    EXPECT_FLOAT_EQ(ui().levelUP_button->Object().LocalScale().y, 0.0f);
}

TEST_F(HudAndWindowsTest, ReopeningDuringTheFadeKeepsTheBackdrop) {
    game().AddMoney(11.0);
    game().GetLevel();
    StepSeconds(0.6);
    game().GetLevelUpReward(1);
    StepFrames(5);
    game().AddMoney(1000.0);
    game().GetLevel();  // the new darkening replaces the fade, so its end never hides the backdrop
    StepSeconds(1.0);
    EXPECT_TRUE(Backdrop().Object().ActiveSelf());
    EXPECT_EQ(Backdrop().color, (Color{0, 0, 0, 175.0f / 255.0f}));
}

TEST_F(HudAndWindowsTest, PopUpWindowsGrowShrinkAndMoveTheirBackdrop) {
    WindowsController& windows = *WindowsController::Instance;
    platform::Image& backdrop = *windows.BlackBG;
    windows.OfflineEarnWindow->OpenWindow();
    EXPECT_EQ(backdrop.Object().LocalScale(), Vector3::One());  // at once
    StepSeconds(0.5);
    EXPECT_EQ(windows.OfflineEarnWindow->Object().LocalScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(backdrop.color, (Color{0, 0, 0, 240.0f / 255.0f}));

    windows.OfflineEarnWindow->CloseWindow();
    EXPECT_EQ(backdrop.Object().LocalScale(), Vector3::Zero());
    windows.TimeTravel->OpenNormalWindow();
    StepSeconds(0.5);
    EXPECT_EQ(windows.TimeTravel->Object().LocalScale(), Vector3::One());
    EXPECT_EQ(windows.OfflineEarnWindow->Object().LocalScale(), Vector3::Zero());
    windows.TimeTravel->CloseWindow();
    StepSeconds(0.5);
    EXPECT_EQ(windows.TimeTravel->Object().LocalScale(), Vector3::Zero());
    EXPECT_EQ(backdrop.color.a, 0.0f);
}

}  // namespace
}  // namespace corvalen::testing

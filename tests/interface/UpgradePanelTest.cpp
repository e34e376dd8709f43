// The four upgrade panels: affordability and caps, labels, the refresh order, the pulse and the
// interstitial count.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "interface/UpgradeContainerStation.h"
#include "interface/UpgradeContainerTicket.h"
#include "interface/UpgradeContainerVagon.h"
#include "interface/UpgradeContainerSpeed.h"
#include "economy/text/FormattingNum.h"
#include "platform/ui/UiSystem.h"
#include "support/TrackFixture.h"

namespace corvalen::testing {
namespace {

using platform::Vector3;

// Checks four upgrade panels against a running game, looking at what a player would see (labels,
// button colour, button scale) and at the game state behind it (money, levels, owned wagons and
// stations). The tests change money or levels on the game controller, or call Upgrade on a panel,
// and then read the results back. Panels redraw when the game announces a money change, so a test
// that writes a level directly must credit money or call RefreshUI before it reads a label. Within
// one test the money and levels carry over from step to step, so the order of the statements
// matters.
class UpgradePanelTest : public TrackFixture {
protected:
    // GoogleTest builds a new fixture for each test, so levels and money changed by one test do
    // not reach the next.
    void SetUp() override { Start(); }
    template <class Panel>
    Panel& Get(const char* name) {
        // The result is dereferenced unchecked, so the name must belong to an object that carries
        // this panel type.
        return *Object(name).GetComponent<Panel>();
    }
    UpgradeContainerTicket& ticket() { return Get<UpgradeContainerTicket>("TicketPanel"); }
    UpgradeContainerVagon& vagon() { return Get<UpgradeContainerVagon>("VagonPanel"); }
    UpgradeContainerStation& station() { return Get<UpgradeContainerStation>("StationPanel"); }
    UpgradeContainerSpeed& speed() { return Get<UpgradeContainerSpeed>("SpeedPanel"); }
};

TEST_F(UpgradePanelTest, PanelsShowTheirLevelCostAndAffordability) {
    EXPECT_EQ(ticket().mainLabel->Text(), "TICKET \n<size=30> 1 LVL.");
    EXPECT_EQ(speed().mainLabel->Text(), "SPEED \n<size=30> 1 LVL.");
    EXPECT_EQ(vagon().mainLabel->Text(), "RAILWAY CAR \n<size=30> 1 LVL.");
    EXPECT_EQ(station().mainLabel->Text(), "STATION \n<size=30> 1 LVL.");
    EXPECT_EQ(ticket().costLabel->Text(), "3");
    EXPECT_EQ(ticket().maxLevel, 100.0f);
    EXPECT_EQ(vagon().maxLevel, 3.0f);
    EXPECT_EQ(station().maxLevel, 3.0f);
    EXPECT_EQ(ticket().btUpgrade->color, ticket().btUpgradeColor_active);  // 12 covers 3

    game().SubtractMoney(10.0);  // 2 left
    EXPECT_EQ(ticket().btUpgrade->color, ticket().btUpgradeColor_nonActive);
    game().AddMoney(1.0);  // exactly 3: affordable, and it buys
    EXPECT_EQ(ticket().btUpgrade->color, ticket().btUpgradeColor_active);
    ticket().Upgrade();
    // Exact comparison works because the whole sum stays in small whole numbers: 12 - 10 + 1 - 3 =
    // 0.
    EXPECT_EQ(game().curMoney, 0.0);
    EXPECT_EQ(game().curLvlTicket, 2);
    EXPECT_EQ(ticket().mainLabel->Text(), "TICKET \n<size=30> 2 LVL.");
    EXPECT_EQ(ticket().costLabel->Text(), "35");
    EXPECT_EQ(Cues("upgrade"), 1);
}

TEST_F(UpgradePanelTest, EachKindAppliesItsEffect) {
    game().AddMoney(100000.0);
    speed().Upgrade();
    EXPECT_EQ(game().curLvlSpeed, 2);  // raised once, by the train
    // The level alone would not prove the effect, so the train's own speed is read as well.
    EXPECT_EQ(train()._TrainSpeed->Speed, 7.0f);
    vagon().Upgrade();
    EXPECT_EQ(game().curLvlVagon, 2);
    EXPECT_TRUE(WagonAt(0).IsBuyed);
    station().Upgrade();
    EXPECT_EQ(game().curLvlStation, 2);
    EXPECT_TRUE(StationAt(1).IsBuyed);
}

TEST_F(UpgradePanelTest, PanelsAtTheirCapsRefuseAndShowMax) {
    game().AddMoney(1.0e7);
    // Both levels start at 1 and stop at 3, so two of the five presses buy and the other three are
    // refused.
    for (int i = 0; i < 5; ++i) {
        vagon().Upgrade();
        station().Upgrade();
    }
    EXPECT_EQ(game().curLvlVagon, 3);  // the level stops at the number of wagons
    EXPECT_EQ(game().curLvlStation, 3);
    EXPECT_EQ(vagon().costLabel->Text(), "Max.");
    EXPECT_EQ(station().costLabel->Text(), "Max.");
    // Taken once both panels are at their caps, so a later difference could only come from a
    // refused press that still charged.
    const double money = game().curMoney;
    vagon().Upgrade();
    station().Upgrade();
    EXPECT_EQ(game().curMoney, money);

    // The ticket panel at 100 refuses, still shows the next cost, and looks active when the money covers it.
    game().curLvlTicket = 100;
    // Writing the level directly announces nothing, so the panel is redrawn by hand.
    ticket().RefreshUI();
    const double cost = ticket().GetCost();
    EXPECT_EQ(ticket().costLabel->Text(), FormattingNum::Get(cost));
    // The active colour shows the money suffices, so the refusal that follows comes from the level
    // cap and not from the price.
    EXPECT_EQ(ticket().btUpgrade->color, ticket().btUpgradeColor_active);
    ticket().Upgrade();
    EXPECT_EQ(game().curLvlTicket, 100);
    EXPECT_EQ(game().curMoney, money);
}

TEST_F(UpgradePanelTest, EveryCreditLeavesTheLabelsRightEvenWhenSomethingElseWroteThem) {
    // Credits refresh every panel; texts that did not change are not rebuilt, so check the ones that did and a
    // label written from outside, case by case.
    struct Case {
        const char* name;
        std::function<void()> change;
        // Called after the change and the credit, so an expected price is computed from the level
        // the case has just set.
        std::function<std::string()> expected;
        std::function<std::string()> shown;
    };
    // The cases share one game and build on each other: the ticket level set to 7 is still in
    // force for the cost case after it, whose own change is empty, and the wagon level goes to 3
    // for Max. before dropping to 2 to bring a price back.
    const Case cases[] = {
        {"a foreign level text", [this] { ticket().mainLabel->SetText("scribble"); },
         [] { return std::string("TICKET \n<size=30> 1 LVL."); }, [this] { return ticket().mainLabel->Text(); }},
        {"a foreign cost text", [this] { speed().costLabel->SetText("scribble"); },
         [this] { return FormattingNum::Get(speed().GetCost()); }, [this] { return speed().costLabel->Text(); }},
        {"a level raised without a purchase", [this] { game().curLvlTicket = 7; },
         [] { return std::string("TICKET \n<size=30> 7 LVL."); }, [this] { return ticket().mainLabel->Text(); }},
        {"its cost with it", [] {}, [this] { return FormattingNum::Get(ticket().GetCost()); },
         [this] { return ticket().costLabel->Text(); }},
        {"the last wagon bought", [this] { game().curLvlVagon = 3; }, [] { return std::string("Max."); },
         [this] { return vagon().costLabel->Text(); }},
        {"a wagon sold back (a reloaded game)", [this] { game().curLvlVagon = 2; },
         [this] { return FormattingNum::Get(vagon().GetCost()); }, [this] { return vagon().costLabel->Text(); }},
        {"Max. written over a price", [this] { station().costLabel->SetText("Max."); },
         [this] { return FormattingNum::Get(station().GetCost()); }, [this] { return station().costLabel->Text(); }},
    };
    for (const Case& c : cases) {
        c.change();
        // The credit is what triggers the refresh; its amount does not enter the expected texts.
        game().AddMoney(2.0);
        EXPECT_EQ(c.shown(), c.expected()) << c.name;
        game().AddMoney(2.0);  // a second refresh with nothing changed keeps it
        EXPECT_EQ(c.shown(), c.expected()) << c.name;
    }
}

TEST_F(UpgradePanelTest, TheBuyingPanelRefreshesAtTheOldLevelThenShowsTheNew) {
    game().AddMoney(1000.0);
    std::string seenDuringSpend;
    auto& listener = engine.CreateObject("Listener").AddComponent<platform::Component>();
    // The callback keeps the text seen at the latest money change. It would read level 2 if the
    // level were raised before the money was spent, and stay empty if the purchase announced
    // nothing.
    GameController::OnRefreshMoneyReceived.Subscribe(listener, [&] { seenDuringSpend = ticket().mainLabel->Text(); });
    ticket().Upgrade();
    EXPECT_EQ(seenDuringSpend, "TICKET \n<size=30> 1 LVL.");
    EXPECT_EQ(ticket().mainLabel->Text(), "TICKET \n<size=30> 2 LVL.");
}

TEST_F(UpgradePanelTest, TheInterstitialHookRunsOnEverySixthLevelUpOfOnePanel) {
    game().AddMoney(1.0e9);
    for (int i = 1; i <= 5; ++i) {
        ticket().Upgrade();
        EXPECT_EQ(ticket().CountUpgradeWithoutAds, i);
    }
    ticket().Upgrade();  // the sixth: the hook runs and the count starts over
    EXPECT_EQ(ticket().CountUpgradeWithoutAds, 0);
    for (int i = 0; i < 3; ++i) {
        speed().Upgrade();
    }
    EXPECT_EQ(speed().CountUpgradeWithoutAds, 3);  // each panel counts its own
    // Empties the balance, so the next press fails for lack of money.
    game().SubtractMoney(game().curMoney);
    speed().Upgrade();  // refused: not counted
    EXPECT_EQ(speed().CountUpgradeWithoutAds, 3);
}

TEST_F(UpgradePanelTest, TheButtonPulsesAndEndsAtScaleOneEvenWhenPressedAgain) {
    game().AddMoney(1.0e6);
    platform::SceneObject& button = ticket().btUpgrade->Object();
    ticket().Upgrade();
    Step();
    StepFrames(6);  // 0.1 s
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1.3f);
    // Another 0.05 s takes the button past its peak of 1.3 but not yet back to rest.
    StepFrames(3);
    ticket().Upgrade();  // a second pulse while the first shrinks back
    // Long enough for the second pulse to finish. One that returned to the scale it started from,
    // instead of to one, would stay enlarged here.
    StepSeconds(0.5);
    EXPECT_EQ(button.LocalScale(), Vector3::One());

    // Through a real tap on the buy button.
    const int before = game().curLvlTicket;
    const auto centre = platform::UiSystem::Of(engine).ScreenCentreOf("TicketBuy");
    // Stops the test here if the button has no screen position, since the optional is dereferenced
    // next.
    ASSERT_TRUE(centre.has_value());
    input().QueueTouchDown(0, *centre);
    input().QueueTouchUp(0, *centre);
    StepFrames(2);
    EXPECT_EQ(game().curLvlTicket, before + 1);
}

}  // namespace
}  // namespace corvalen::testing

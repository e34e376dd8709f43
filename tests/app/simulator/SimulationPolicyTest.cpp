// The simulated player's choices in a real world scene: the cheapest affordable upgrade, the most added income
// per coin (saving up for it), nothing at all, and every level-up taken through its button and window.
#include "app/simulator/SimulationPolicy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/GameController.h"
#include "interface/UiController.h"
#include "interface/UpgradeContainer.h"
#include "platform/locale/Culture.h"
#include "platform/locale/DateTime.h"
#include "platform/store/MemoryPreferencesBackend.h"
#include "support/GameSession.h"

namespace corvalen::app {
namespace {

using Kind = SimulationPolicy::Kind;

class SimulationPolicyTest : public ::testing::Test {
protected:
    testing::GameSession session{std::make_unique<platform::MemoryPreferencesBackend>(), platform::Culture::Invariant(),
                                 *platform::DateTime::FromFields(2026, 1, 1, 8)};

    std::vector<UpgradeContainer*> Panels() { return session.Engine().FindComponents<UpgradeContainer>(); }

    // Sets the economy as a save would and lets the panels see it.
    void Set(double money, int ticket, int speed, int vagon, int station) {
        GameController& game = session.Game();
        game.curMoney = money;
        game.curLvlTicket = ticket;
        game.curLvlSpeed = speed;
        game.curLvlVagon = vagon;
        game.curLvlStation = station;
        GameController::OnRefreshMoneyReceived.Raise();
    }

    std::string Next(Kind kind) { return SimulationPolicy(kind).NextPress(session.Engine(), Panels()); }
};

TEST_F(SimulationPolicyTest, EachPolicyChoosesItsUpgrade) {
    struct Case {
        const char* name;
        double money;
        int ticket, speed, vagon, station;
        const char* cheapest;
        const char* bestReturn;
    };
    // Costs: below level 2 every upgrade costs 3; ticket 2 costs 34.8, ticket 3 about 103, speed 2 about 15.3.
    // Added income: a ticket level adds 1/level, a wagon 1/cars, a station 1/stations, a speed level 1/speed.
    const Case cases[] = {
        {"a new game", 12, 1, 1, 1, 1, "TicketBuy", "TicketBuy"},
        {"no money", 2, 1, 1, 1, 1, "", ""},
        {"a dear ticket", 50, 3, 1, 1, 1, "SpeedBuy", "VagonBuy"},
        {"saving for the ticket", 20, 2, 2, 17, 10, "SpeedBuy", ""},
        {"enough for the ticket", 40, 2, 2, 17, 10, "SpeedBuy", "TicketBuy"},
        {"everything at its maximum", 1e30, 100, 100, 17, 10, "", ""},
    };
    for (const Case& c : cases) {
        Set(c.money, c.ticket, c.speed, c.vagon, c.station);
        EXPECT_EQ(Next(Kind::Cheapest), c.cheapest) << c.name;
        EXPECT_EQ(Next(Kind::BestReturn), c.bestReturn) << c.name;
        EXPECT_EQ(Next(Kind::Idle), "") << c.name;
    }
}

TEST_F(SimulationPolicyTest, TheNamedControlBuysThatUpgrade) {
    Set(1000, 1, 1, 1, 1);
    session.Frames(2);
    const std::string press = Next(Kind::Cheapest);
    ASSERT_EQ(press, "TicketBuy");
    ASSERT_TRUE(session.Press(press));
    EXPECT_EQ(session.Game().curLvlTicket, 2);
    EXPECT_EQ(session.Game().curMoney, 997);
}

TEST_F(SimulationPolicyTest, EveryPolicyTakesALevelUpThroughItsButtonAndWindow) {
    for (const Kind kind : {Kind::Cheapest, Kind::BestReturn, Kind::Idle}) {
        GameController& game = session.Game();
        const int level = game.curLvlPlayer;
        game.AddMoney(static_cast<double>(game.HowMuchNeedToNextLevel()) + 1.0);
        ASSERT_TRUE(game.levelUpState);
        // The button grows in first; nothing is pressed or bought meanwhile.
        EXPECT_EQ(Next(kind), "") << SimulationPolicy::Name(kind);
        session.Frames(10);
        ASSERT_EQ(Next(kind), "LevelUpButton") << SimulationPolicy::Name(kind);
        ASSERT_TRUE(session.Press("LevelUpButton"));
        EXPECT_EQ(game.curLvlPlayer, level + 1);
        EXPECT_EQ(Next(kind), "") << "the window is still opening";
        EXPECT_FALSE(SimulationPolicy::DisplayFree(session.Engine()));
        session.Frames(30);
        ASSERT_EQ(Next(kind), "Collect") << SimulationPolicy::Name(kind);
        const double before = game.curMoney;
        const double reward = static_cast<double>(game.HowMuchReward());
        ASSERT_TRUE(session.Press("Collect"));
        EXPECT_FALSE(game.levelUpState);
        EXPECT_GE(game.curMoney, before + reward);
        // Not a second time while the window closes.
        EXPECT_NE(Next(kind), "Collect");
        session.Frames(30);
        EXPECT_TRUE(SimulationPolicy::DisplayFree(session.Engine()));
    }
}

TEST_F(SimulationPolicyTest, AButtonARoundingShortOfFullSizeIsPressed) {
    GameController& game = session.Game();
    game.AddMoney(static_cast<double>(game.HowMuchNeedToNextLevel()) + 1.0);
    session.Frames(10);
    // Where a grow tween that started part way ends: one float step below 1.
    UiController::Instance->levelUP_button->Object().SetLocalScale({1.0f, 0.99999994f, 1.0f});
    EXPECT_EQ(Next(Kind::Cheapest), "LevelUpButton");
    UiController::Instance->levelUP_button->Object().SetLocalScale({1.0f, 0.5f, 1.0f});
    EXPECT_EQ(Next(Kind::Cheapest), "");
}

TEST_F(SimulationPolicyTest, NamesReadBack) {
    for (const Kind kind : {Kind::Cheapest, Kind::BestReturn, Kind::Idle}) {
        EXPECT_EQ(SimulationPolicy::FromName(SimulationPolicy::Name(kind)), kind);
    }
    EXPECT_FALSE(SimulationPolicy::FromName("greedy").has_value());
}

}  // namespace
}  // namespace corvalen::app

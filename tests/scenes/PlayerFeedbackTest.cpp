// A purchase and a level-up are answered by a small burst behind the control or window that was used, which goes
// by itself, and change nothing the rules decide.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "economy/GameController.h"
#include "interface/BurstEffect.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneCatalog.h"
#include "support/EngineFixture.h"

namespace corvalen::testing {
namespace {

class PlayerFeedbackTest : public EngineFixture {
protected:
    PlayerFeedbackTest() { SceneCatalog::RegisterAll(engine); }

    // The bursts being shown, by the name of the element each stands on.
    std::vector<std::string> Bursts() {
        std::vector<std::string> on;
        for (const BurstEffect* burst : engine.FindComponents<BurstEffect>()) {
            const platform::SceneObject& object = burst->Object();
            if (object.ActiveInHierarchy() && object.Name() == "Burst" && object.Parent() != nullptr) {
                on.push_back(object.Parent()->Name());
            }
        }
        return on;
    }
};

TEST_F(PlayerFeedbackTest, APurchaseAndALevelUpShowABurstThatGoesByItself) {
    engine.Scenes().LoadSceneAsync("Main");
    StepFrames(3);
    GameController& game = *GameController::Instance;
    EXPECT_TRUE(Bursts().empty());
    game.AddMoney(100.0);
    const double before = game.curMoney;
    const auto centre = platform::UiSystem::Of(engine).ScreenCentreOf("TicketBuy");
    ASSERT_TRUE(centre.has_value());
    input().QueueTouchDown(0, *centre);
    Step();
    input().QueueTouchUp(0, *centre);
    Step();
    EXPECT_EQ(Bursts(), std::vector<std::string>{"TicketBuy"});
    EXPECT_EQ(game.curLvlTicket, 2);
    EXPECT_LT(game.curMoney, before);
    StepSeconds(BurstEffect::Seconds + 0.1);
    EXPECT_TRUE(Bursts().empty());

    game.GetLevel();
    Step();
    EXPECT_EQ(Bursts(), std::vector<std::string>{"LevelUpWindow"});
    // Drawn before the window's texts, so the amount and the title over it are drawn over it.
    const platform::SceneObject& burst = engine.FindComponents<BurstEffect>().back()->Object();
    const auto& siblings = burst.Parent()->Children();
    const auto at = std::find(siblings.begin(), siblings.end(), &burst);
    ASSERT_NE(at, siblings.end());
    for (const char* text : {"LevelUpTitle", "LevelUpReward"}) {
        const auto label = std::find_if(siblings.begin(), siblings.end(),
                                        [&](const platform::SceneObject* s) { return s->Name() == text; });
        ASSERT_NE(label, siblings.end()) << text;
        EXPECT_LT(at, label) << text << " is drawn under the burst";
    }
    StepSeconds(BurstEffect::Seconds + 0.1);
    EXPECT_TRUE(Bursts().empty());
}

}  // namespace
}  // namespace corvalen::testing

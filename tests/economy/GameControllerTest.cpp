// The economy core: formulas, crediting and spending, the level-up cycle, saving and the debug credit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "economy/SaveKeys.h"
#include "economy/SavedStateCheck.h"
#include "economy/UpgradeKinds.h"
#include "economy/text/NumberText.h"
#include "platform/base/Log.h"
#include "platform/math/FloatMath.h"
#include "platform/ui/Image.h"
#include "services/AdsController.h"
#include "support/WorldFixture.h"

namespace corvalen::testing {
namespace {

// Drives a GameController inside scenes started by the fixture and compares its money, counter,
// levels, pending flag, cues and saved keys with worked numbers. AddMoney raises both the balance
// and the earned counter. Once the counter passes the threshold, levelUpState is set, GetLevel
// then raises the level and clears the counter, and GetLevelUpReward pays out and clears the flag.
// That order matters, because a credit made while the flag is set no longer reaches the counter. A
// pause or a quit writes the state to the preferences, and a later Start loads it again, so tests
// that seed stored values do so before Start.
class GameControllerTest : public WorldFixture {};

// The numbers expected in world 1 when all the levels equal this one; the test scales them for
// world 2.
struct FormulaRow {
    int level;
    float threshold, reward, ticket, speed, vagon, station;
};

TEST_F(GameControllerTest, FormulasMatchTheSampleTableInBothWorlds) {
    // The threshold is level^1.6 × level × 10, so level 2 gives 3.031433 × 20 = 60.62866. The
    // reward is level^1.19 × level × 5, which gives 2.281528 × 10 = 22.81528 at the same level.
    const FormulaRow rows[] = {
        {1, 10.0f, 5.0f, 3.0f, 3.0f, 3.0f, 3.0f},
        {2, 60.62866f, 22.81528f, 34.82202f, 15.29473f, 56.56854f, 104.4661f},
        {3, 173.9864f, 55.44541f, 108.3701f, 39.66032f, 155.8846f, 325.1103f},
        {10, 3981.072f, 774.4084f, 3154.786f, 671.6164f, 3162.278f, 9464.359f},
        {25, 43116.55f, 5760.480f, 41039.49f, 5784.693f, 31250.0f, 123118.5f},
    };
    for (int world = 1; world <= 2; ++world) {
        Start(world == 1 ? "Main" : "Main_2");
        GameController& g = game();
        for (const FormulaRow& row : rows) {
            // Setting the five levels together lets one row check all six formulas.
            g.curLvlPlayer = g.curLvlTicket = g.curLvlSpeed = g.curLvlVagon = g.curLvlStation = row.level;
            // Level-1 costs are a flat 3 in every world; everything else doubles in world 2.
            const float w = static_cast<float>(world);
            const float costScale = row.level < 2 ? 1.0f : w;
            // The threshold and the reward scale with the world even at level 1, so world 2
            // expects 20 and 10 there while the four costs stay at 3. The tolerance is one
            // millionth of the expected value, because the table holds rounded decimals and the
            // results are floats.
            EXPECT_NEAR(g.HowMuchNeedToNextLevel(), row.threshold * w, row.threshold * w * 1e-6f) << row.level;
            EXPECT_NEAR(g.HowMuchReward(), row.reward * w, row.reward * w * 1e-6f) << row.level;
            EXPECT_NEAR(g.CostUpgradeTicket(), row.ticket * costScale, row.ticket * costScale * 1e-6f);
            EXPECT_NEAR(g.CostUpgradeSpeed(), row.speed * costScale, row.speed * costScale * 1e-6f);
            EXPECT_NEAR(g.CostUpgradeVagon(), row.vagon * costScale, row.vagon * costScale * 1e-6f);
            EXPECT_NEAR(g.CostUpgradeStation(), row.station * costScale, row.station * costScale * 1e-6f);
        }
    }
    // The exact single-precision values the edge cases name.
    game().curLvlStation = 2;
    // World 2 is still loaded after the loop, so this is twice the world 1 price checked below.
    EXPECT_FLOAT_EQ(game().CostUpgradeStation(), 208.93213f);
    Start("Main");
    game().curLvlStation = 2;
    EXPECT_FLOAT_EQ(game().CostUpgradeStation(), 104.46606f);
}

// The prices and the player's threshold and reward are asked over and over as levels rise and fall and kinds take
// turns; each answer is still the formula's own float for the level asked, whatever was asked before it.
TEST_F(GameControllerTest, EveryPriceIsTheFormulasFloatWhateverWasAskedBefore) {
    // The order of the factors matters, because the results are compared exactly and each float
    // product may round. The level product k is formed in integers by the caller, then converted,
    // and the world comes last.
    const auto formula = [](int level, float exponent, std::int32_t k, int world) {
        return platform::FloatMath::Pow(static_cast<float>(level), exponent) * static_cast<float>(k) *
               static_cast<float>(world);
    };
    for (int world = 1; world <= 2; ++world) {
        Start(world == 1 ? "Main" : "Main_2");
        GameController& g = game();
        // Up, down and scattered, so that more levels and kinds take turns than any short memory holds.
        std::vector<int> levels;
        // Level 1 is left out, since its costs are a flat 3 that the power formula does not give.
        for (int level = 2; level <= 30; ++level) {
            levels.push_back(level);
        }
        // Runs down through 30, 27, 24 and so on to 3.
        for (int level = 30; level >= 2; level -= 3) {
            levels.push_back(level);
        }
        for (int i = 0; i < 60; ++i) {
            // 37 and 97 share no factor, so these 60 levels are all different. They begin 2, 39,
            // 76, 16 and stay between 2 and 98.
            levels.push_back(2 + (i * 37) % 97);
        }
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const int level = levels[i];
            g.curLvlPlayer = level;
            EXPECT_EQ(g.HowMuchNeedToNextLevel(), formula(level, 1.6f, level * 10, world)) << level;
            EXPECT_EQ(g.HowMuchReward(), formula(level, 1.19f, level * 5, world)) << level;
            for (const UpgradeKind& kind : UpgradeKinds::Rows()) {
                // Each kind at a level of its own, so neighbouring questions differ in level and exponent at once.
                const int own = levels[(i + static_cast<std::size_t>(kind.kind) * 7) % levels.size()];
                // kind.level points to a member, so this writes the level field that the kind's
                // price is read from.
                g.*kind.level = own;
                // The kinds differ in where the world enters: either inside the integer product
                // before it becomes a float, or as a last float factor. The expected value follows
                // the same path as the row says, so that exact equality is a fair demand.
                const float expected =
                    kind.cost.worldInProduct
                        ? platform::FloatMath::Pow(static_cast<float>(own), kind.cost.exponent) *
                              static_cast<float>(own * world * kind.cost.factor)
                        : formula(own, kind.cost.exponent, own * kind.cost.factor, world);
                EXPECT_EQ(g.CostOf(kind), expected) << kind.name << " at " << own;
            }
        }
    }
}

TEST_F(GameControllerTest, ANewPlayerStartsWithTwelveAndOneRewardCue) {
    Start();
    EXPECT_EQ(game().curMoney, 12.0);
    EXPECT_EQ(game().curMoneyEarn, 0.0);
    EXPECT_EQ(game().curLvlPlayer, 1);
    EXPECT_EQ(game().curLvlTicket, 1);
    EXPECT_EQ(game().curLvlStation, 1);
    EXPECT_FALSE(game().levelUpState);
    EXPECT_EQ(game().HowMuchNeedToNextLevel(), 10.0f);
    // The cue comes from the credit of 0 made in the first frame, so later tests count their own
    // cues from 1, not from 0.
    EXPECT_EQ(RewardCues(), 1);
    EXPECT_EQ(Cues("level"), 0);
}

TEST_F(GameControllerTest, TheLevelUpCycle) {
    Start();
    GameController& g = game();
    g.AddMoney(10.0);  // exactly the threshold: not enough
    EXPECT_FALSE(g.levelUpState);
    // The bar is already full at 10 of 10, although the flag needs more than the threshold.
    EXPECT_FLOAT_EQ(ui().progress_bar_player_lvl->FillAmount(), 1.0f);
    g.AddMoney(0.5);
    EXPECT_TRUE(g.levelUpState);
    EXPECT_EQ(Cues("level"), 1);

    // Pending: credits raise money only, replay the button, not the cue.
    StepSeconds(0.2);
    EXPECT_EQ(ui().levelUP_button->Object().LocalScale(), platform::Vector3::One());
    // Squashing the button by hand makes a replay visible: if the next credit did not restart the
    // animation, the height would still be 0.5 after the wait.
    ui().levelUP_button->Object().SetLocalScale(platform::Vector3{1, 0.5f, 1});
    g.AddMoney(100.0);
    // The balance is 12 + 10 + 0.5 + 100, while the counter keeps the 10.5 it had when the
    // level-up became pending.
    EXPECT_DOUBLE_EQ(g.curMoney, 122.5);
    EXPECT_DOUBLE_EQ(g.curMoneyEarn, 10.5);
    EXPECT_EQ(Cues("level"), 1);
    StepSeconds(0.2);
    EXPECT_EQ(ui().levelUP_button->Object().LocalScale(), platform::Vector3::One());

    g.GetLevel();
    EXPECT_EQ(g.curLvlPlayer, 2);
    EXPECT_EQ(g.curMoneyEarn, 0.0);
    // Taking the level does not end the pending state; collecting the reward does.
    EXPECT_TRUE(g.levelUpState);
    g.AddMoney(5.0);  // before collecting: still does not count
    EXPECT_EQ(g.curMoneyEarn, 0.0);

    const double before = g.curMoney;
    g.GetLevelUpReward(1);
    // The reward belongs to the new level 2, not to the level just finished. The literal is a
    // float widened to double because the credited amount is one too; a double literal with these
    // digits would miss by more than the comparison allows.
    EXPECT_DOUBLE_EQ(g.curMoney - before, static_cast<double>(22.815275f));
    EXPECT_EQ(g.curMoneyEarn, 0.0);
    EXPECT_FALSE(g.levelUpState);
}

TEST_F(GameControllerTest, TheTripledRewardGoesThroughTheDispatcher) {
    Start();
    GameController& g = game();
    g.AddMoney(11.0);
    g.GetLevel();
    // Starts from a different ad type, so the check below proves that the call itself changed it.
    AdsController::Instance->CurTypeAd = typeAd::TimeTravel;
    g.AdsGetRewardX3();
    EXPECT_EQ(AdsController::Instance->CurTypeAd, typeAd::x3Reward);
    EXPECT_TRUE(g.levelUpState);  // nothing is paid until the video has been watched

    const double before = g.curMoney;
    g.GetLevelUpReward(3);  // what the dispatcher calls when the video finishes
    // The factor 3 is applied in float before the amount is widened, hence 68.445824 for 22.815275
    // × 3.
    EXPECT_DOUBLE_EQ(g.curMoney - before, static_cast<double>(68.445824f));
    EXPECT_EQ(g.curMoneyEarn, 0.0);
}

TEST_F(GameControllerTest, SpendingRaisesTheEventAndChecksNothing) {
    Start();
    int raised = 0;
    auto& listener = engine.CreateObject("Listener").AddComponent<platform::Component>();
    GameController::OnRefreshMoneyReceived.Subscribe(listener, [&] { ++raised; });
    // Spends the whole starting balance; together with the diamonds below it makes the two events
    // expected.
    game().SubtractMoney(12.0);
    EXPECT_EQ(game().curMoney, 0.0);
    game().curDiamond = 5;
    game().SubtractDiamond(5);
    EXPECT_EQ(game().curDiamond, 0);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(RewardCues(), 1);  // spending plays nothing
}

TEST_F(GameControllerTest, TheSpaceKeyCreditsTenThousandLikeAnyIncome) {
    Start();
    input().QueueKeyDown(platform::Key::Space);
    Step();
    EXPECT_DOUBLE_EQ(game().curMoney, 10012.0);
    EXPECT_TRUE(game().levelUpState);
    // One cue from the start and one from the key's credit.
    EXPECT_EQ(RewardCues(), 2);
    Step();  // held, not pressed again
    EXPECT_DOUBLE_EQ(game().curMoney, 10012.0);
}

TEST_F(GameControllerTest, PauseAndQuitSaveAndTheNextStartLoads) {
    Start();
    game().AddMoney(1234.5);
    game().curLvlTicket = 7;
    engine.NotifyPause(true);
    auto& prefs = engine.Prefs();
    EXPECT_EQ(prefs.GetInt("curLvlTicket_1"), 7);
    // 12 + 1234.5, stored as text.
    EXPECT_EQ(prefs.GetString("curMoney"), "1246.5");
    // Nothing may be left pending, so the pause has to flush the values as well as set them.
    EXPECT_EQ(prefs.PendingCount(), 0u);
    // World 1 is loaded, so the save must leave the keys of world 2 alone.
    EXPECT_FALSE(prefs.HasKey("curLvlTicket_2"));

    // A restart from a pending level-up returns to pending through the first frame's credit of 0.
    Start();
    EXPECT_DOUBLE_EQ(game().curMoney, 1246.5);
    EXPECT_EQ(game().curLvlTicket, 7);
    EXPECT_TRUE(game().levelUpState);
    // The cue count runs on across starts: one from the credit before the pause and one from the
    // restart.
    EXPECT_EQ(Cues("level"), 2);
}

constexpr double Largest = std::numeric_limits<double>::max();

// Rejects zero, negative values, infinities and NaN alike.
bool FinitePositive(float value) { return std::isfinite(value) && value > 0.0f; }

TEST_F(GameControllerTest, ThePlayerLevelsFormulasAreFiniteUpToTheHighestLevelAndNoFurther) {
    for (const char* scene : {"Main", "Main_2"}) {
        Start(scene);
        GameController& g = game();
        // The highest level is 214748364, whose product with 10 is 2147483640, just below the
        // 32-bit limit of 2147483647. The next level would need 2147483650.
        g.curLvlPlayer = SavedStateCheck::HighestPlayerLevel;
        EXPECT_TRUE(FinitePositive(g.HowMuchNeedToNextLevel())) << scene;
        EXPECT_TRUE(FinitePositive(g.HowMuchReward())) << scene;
        EXPECT_TRUE(FinitePositive(g.HowMuchReward() * 3.0f)) << scene;  // the tripled reward
        // One level further the threshold's integer product (level × 10) no longer fits in 32 bits.
        g.curLvlPlayer = SavedStateCheck::HighestPlayerLevel + 1;
        // The check asks just that the answer is no finite positive number, without fixing which
        // one it is.
        EXPECT_FALSE(FinitePositive(g.HowMuchNeedToNextLevel())) << scene;
    }
}

// Keeps the lines in the order they were logged. Searching backwards from position 0 can match
// only at the very start, so rfind acts as a prefix test here.
std::vector<std::string> SavedStateLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        if (line.rfind("saved state: ", 0) == 0) {
            kept.push_back(line);
        }
    }
    return kept;
}

TEST_F(GameControllerTest, ALevelUpAtTheHighestLevelEndsFiniteAndSavesFinite) {
    for (const char* scene : {"Main", "Main_2"}) {
        SCOPED_TRACE(scene);
        // Without this the second scene would begin with the balance the first one saved.
        engine.Prefs().DeleteAll();
        engine.Prefs().SetInt("curLvlPlayer", SavedStateCheck::HighestPlayerLevel);
        engine.Prefs().SetString("curMoney", "1000");
        Start(scene);
        GameController& g = game();
        ASSERT_EQ(g.curLvlPlayer, SavedStateCheck::HighestPlayerLevel);
        // Twice the threshold, because reaching it exactly would not set the flag.
        g.AddMoney(static_cast<double>(g.HowMuchNeedToNextLevel()) * 2.0);
        ASSERT_TRUE(g.levelUpState);
        g.GetLevel();
        EXPECT_EQ(g.curLvlPlayer, SavedStateCheck::HighestPlayerLevel);  // the last level is taken again
        EXPECT_EQ(g.curMoneyEarn, 0.0);
        const double before = g.curMoney;
        g.GetLevelUpReward(3);
        EXPECT_DOUBLE_EQ(g.curMoney - before, static_cast<double>(g.HowMuchReward() * 3.0f));
        EXPECT_TRUE(std::isfinite(g.curMoney));
        EXPECT_FALSE(g.levelUpState);

        engine.NotifyPause(true);
        engine.NotifyPause(false);
        EXPECT_EQ(engine.Prefs().GetString("curMoney"), NumberText::Format(g.curMoney, engine.GetCulture()));
        EXPECT_EQ(engine.Prefs().GetInt("curLvlPlayer"), SavedStateCheck::HighestPlayerLevel);
        platform::Log::ClearCapture();
        Start(scene);
        // The highest level is inside the accepted range, so loading it again corrects nothing.
        EXPECT_EQ(SavedStateLines(LogLines()), std::vector<std::string>{});
        EXPECT_EQ(game().curLvlPlayer, SavedStateCheck::HighestPlayerLevel);
        EXPECT_TRUE(std::isfinite(game().curMoney));
    }
}

TEST_F(GameControllerTest, NoCreditOrDebitMakesTheBalanceOrTheCounterNonFinite) {
    Start();
    GameController& g = game();
    // 0.75 + 0.5 is 1.25 times the largest double, so a plain sum would become infinity.
    g.curMoney = Largest * 0.75;
    g.curMoneyEarn = Largest * 0.75;
    g.AddMoney(Largest * 0.5);  // past the largest double: stops there, in the counter too
    EXPECT_EQ(g.curMoney, Largest);
    EXPECT_EQ(g.curMoneyEarn, Largest);
    EXPECT_TRUE(g.levelUpState);
    // While the flag is set, credits skip the counter, so it is cleared by hand to let the next
    // ones reach it.
    g.levelUpState = false;
    g.AddMoney(std::numeric_limits<double>::infinity());
    EXPECT_EQ(g.curMoney, Largest);
    // A NaN that got into the balance would stay, since any sum with NaN is NaN; both directions
    // have to ignore it.
    g.AddMoney(std::numeric_limits<double>::quiet_NaN());
    g.SubtractMoney(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(g.curMoney, Largest);
    EXPECT_EQ(g.curMoneyEarn, Largest);
    g.SubtractMoney(Largest);
    EXPECT_EQ(g.curMoney, 0.0);
    // Within range every sum is the plain one, bit for bit.
    g.AddMoney(0.1);
    g.AddMoney(0.2);
    // In doubles this sum is 0.30000000000000004, and the exact comparison would notice any extra
    // rounding.
    EXPECT_EQ(g.curMoney, 0.1 + 0.2);
    // Taking 5 from -2147483647 would leave the range of int, so the debit stops at the minimum.
    g.curDiamond = std::numeric_limits<int>::min() + 1;
    g.SubtractDiamond(5);
    EXPECT_EQ(g.curDiamond, std::numeric_limits<int>::min());
}

TEST_F(GameControllerTest, ABalanceThatIsNoFiniteAmountIsNeverSaved) {
    Start();
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    ASSERT_EQ(engine.Prefs().GetString("curMoney"), "12");
    // The whole captured log is compared below, so lines from the start must not remain in it.
    platform::Log::ClearCapture();
    game().curMoney = std::numeric_limits<double>::quiet_NaN();  // set from outside the economy's operations
    game().curMoneyEarn = std::numeric_limits<double>::infinity();
    game().curLvlTicket = 3;
    engine.NotifyPause(true);
    EXPECT_EQ(engine.Prefs().GetString("curMoney"), "12");
    // This is the value from the first save; the refusal leaves the stored text in place instead
    // of writing a default.
    EXPECT_EQ(engine.Prefs().GetString("curMoneyEarn"), "0");
    // The refusal covers just the two bad amounts, and the other keys are still written.
    EXPECT_EQ(engine.Prefs().GetInt("curLvlTicket_1"), 3);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "GameController.SavePrefs: curMoney is NaN, not a finite amount; the saved one is kept",
                              "GameController.SavePrefs: curMoneyEarn is Infinity, not a finite amount; the saved one "
                              "is kept"}));
}

TEST_F(EngineFixture, AGameControllerAloneNeitherCrashesNorSkipsItsBookkeeping) {
    // No world, display, sound or dispatcher in the scene: every call still does its own part.
    auto& game = engine.CreateObject("Game").AddComponent<GameController>();
    // The first frame has to run before the credit, since it loads the starting balance of 12.
    Step();
    game.AddMoney(20.0);
    EXPECT_TRUE(game.levelUpState);
    game.GetLevel();
    game.AdsGetRewardX3();
    game.GetLevelUpReward(1);
    EXPECT_FALSE(game.levelUpState);
    EXPECT_EQ(game.curLvlPlayer, 2);
    // 12 + 20 from the credit, plus the level 2 reward paid once.
    EXPECT_DOUBLE_EQ(game.curMoney, 32.0 + static_cast<double>(22.815275f));
    engine.NotifyQuit();
    EXPECT_EQ(engine.Prefs().GetInt("curLvlTicket_1"), 1);  // world 1 when no world says otherwise
}

}  // namespace
}  // namespace corvalen::testing

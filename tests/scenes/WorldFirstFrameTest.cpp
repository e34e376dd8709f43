// The first frame of a real world, at a launch and after a world switch: the train stands across the last
// stations, so whatever is found to collide there before the scene has started would pay a fare the saved state
// then overwrites. Nothing may pay before the load, and a bought wagon standing in a bought station is paid once,
// after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/GameController.h"
#include "economy/SaveKeys.h"
#include "platform/core/Templates.h"
#include "platform/ui/TextLabel.h"
#include "progress/WorldController.h"
#include "progress/WorldUiConainer.h"
#include "scenes/SceneCatalog.h"
#include "scenes/WorldSceneBuilder.h"
#include "support/EngineFixture.h"
#include "train/FareLabelTemplate.h"
#include "train/Label.h"
#include "train/Station.h"
#include "train/StationsController.h"

namespace corvalen::testing {
namespace {

constexpr int TopTicket = 100;

class WorldFirstFrameTest : public EngineFixture {
protected:
    WorldFirstFrameTest() { SceneCatalog::RegisterAll(engine); }

    // Both worlds open, with every station bought, the top ticket, no money, and wagons up to the level given.
    void SaveGame(int wagonLevel, const char* money = "0") {
        platform::Preferences& prefs = engine.Prefs();
        for (int world : {1, 2}) {
            prefs.SetInt(SaveKeys::CurLvlStation(world).name, WorldSceneBuilder::StationCount);
            prefs.SetInt(SaveKeys::CurLvlTicket(world).name, TopTicket);
            prefs.SetInt(SaveKeys::CurLvlVagon(world).name, wagonLevel);
        }
        prefs.SetString(SaveKeys::CurMoney().name, money);
        prefs.SetInt(SaveKeys::CurLvlPlayer().name, WorldUiConainer::LevelForWorld2);
    }

    // Steps until a frame has built the world's scene (and run its first frame), and keeps the sounds of that
    // frame alone.
    void RunFirstFrameOf(int world) {
        ASSERT_TRUE(WorldController::Instance == nullptr || WorldController::Instance->CurrentIdWorld != world);
        for (int frame = 0; frame < 10; ++frame) {
            audio.Clear();
            Step();
            if (WorldController::Instance != nullptr && WorldController::Instance->CurrentIdWorld == world) {
                return;
            }
        }
        FAIL() << "world " << world << " never opened";
    }

    int RewardCues() const {
        int cues = 0;
        for (const std::string& clip : audio.PlayedClips()) {
            cues += clip.rfind("coin-", 0) == 0 ? 1 : 0;
        }
        return cues;
    }

    // The texts of the fare labels on screen.
    std::vector<std::string> ShownFareLabels() const {
        std::vector<std::string> texts;
        for (const Label* label : engine.FindComponents<Label>()) {
            if (label->Object().ActiveInHierarchy() &&
                platform::Templates::MadeFrom(label->Object()) == FareLabelTemplate::Name) {
                texts.push_back(label->_selfText != nullptr ? label->_selfText->Text() : "");
            }
        }
        return texts;
    }
};

struct Opening {
    const char* name;
    const char* launch;  // the scene the game opens
    bool switchWorld;  // whether the first frame checked is the other world's, after a switch
    int world;  // the world whose first frame is checked
};

class WorldFirstFrameOpeningTest : public WorldFirstFrameTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(WorldFirstFrameOpeningTest, EveryStationBoughtPaysNothingShowsNoLabelAndPlaysTheLoadsOneCue) {
    const Opening opening = GetParam();
    SaveGame(1);  // no wagon bought: the hidden ones stand across the last stations
    engine.Scenes().LoadSceneAsync(opening.launch);
    if (opening.switchWorld) {
        Step();
        ASSERT_NE(WorldController::Instance, nullptr);
        WorldController::Instance->SwitchWorld();
    }
    RunFirstFrameOf(opening.world);
    ASSERT_NE(GameController::Instance, nullptr);
    EXPECT_EQ(GameController::Instance->curMoney, 0.0);
    EXPECT_EQ(GameController::Instance->curLvlTicket, TopTicket);
    for (const Station* station : StationsController::Instance->allStation) {
        ASSERT_TRUE(station->Object().ActiveSelf()) << "station " << station->Id << " is not bought";
    }
    EXPECT_TRUE(ShownFareLabels().empty());
    // The economy's start credits nothing, and that credit is the frame's one income cue.
    EXPECT_EQ(RewardCues(), 1);
}

INSTANTIATE_TEST_SUITE_P(Openings, WorldFirstFrameOpeningTest,
                         ::testing::Values(Opening{"launch_world_1", "Main", false, 1},
                                           Opening{"launch_world_2", "Main_2", false, 2},
                                           Opening{"switch_to_world_2", "Main", true, 2},
                                           Opening{"switch_to_world_1", "Main_2", true, 1}),
                         [](const ::testing::TestParamInfo<Opening>& info) { return std::string(info.param.name); });

TEST_F(WorldFirstFrameTest, ABoughtWagonStandingInABoughtStationIsPaidOnceAfterTheLoad) {
    SaveGame(WorldSceneBuilder::WagonCount + 1, "1000");
    engine.Scenes().LoadSceneAsync("Main");
    RunFirstFrameOf(1);
    const std::vector<std::string> labels = ShownFareLabels();
    // The train stands across stations 9 and 10: some of its cars are inside one.
    ASSERT_FALSE(labels.empty());
    const std::string fare = Station::FareText(2.0 * TopTicket);
    for (const std::string& text : labels) {
        EXPECT_EQ(text, fare);
    }
    const auto fares = static_cast<double>(labels.size());
    EXPECT_EQ(GameController::Instance->curMoney, 1000.0 + fares * 2.0 * TopTicket);
    EXPECT_EQ(RewardCues(), 1 + static_cast<int>(labels.size()));

    // Standing still where they are, the cars do not enter again.
    engine.GetTime().SetTimeScale(0.0f);
    audio.Clear();
    StepFrames(30);
    EXPECT_EQ(GameController::Instance->curMoney, 1000.0 + fares * 2.0 * TopTicket);
    EXPECT_EQ(RewardCues(), 0);
}

}  // namespace
}  // namespace corvalen::testing

// The fare labels of the fullest game the rules allow, in both worlds: the top ticket and speed levels, every wagon
// and station, both boosts held. Every fare's label lives its whole fade: the labels shown are the fares of the
// last 3 s, none starts over early, and the room the world made for them as it started is never outgrown.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "economy/GameController.h"
#include "economy/SaveKeys.h"
#include "economy/SavedStateCheck.h"
#include "platform/core/Templates.h"
#include "platform/ui/TextLabel.h"
#include "progress/WorldController.h"
#include "progress/WorldUiConainer.h"
#include "scenes/SceneCatalog.h"
#include "scenes/WorldSceneBuilder.h"
#include "support/EngineFixture.h"
#include "train/FareLabelPool.h"
#include "train/FareLabelTemplate.h"
#include "train/Label.h"
#include "train/TapToSpeed.h"
#include "train/X2SpeedController.h"

namespace corvalen::testing {
namespace {

constexpr int FadeFrames = 180;  // 3 s of 1/60 s frames
constexpr double Fare = 2.0 * SavedStateCheck::HighestPanelLevel;

class FullestGameLabelsTest : public EngineFixture, public ::testing::WithParamInterface<int> {
protected:
    FullestGameLabelsTest() { SceneCatalog::RegisterAll(engine); }

    void SaveFullestGame(int world) {
        platform::Preferences& prefs = engine.Prefs();
        prefs.SetInt(SaveKeys::CurLvlTicket(world).name, SavedStateCheck::HighestPanelLevel);
        prefs.SetInt(SaveKeys::CurLvlSpeed(world).name, SavedStateCheck::HighestPanelLevel);
        prefs.SetInt(SaveKeys::CurLvlStation(world).name, WorldSceneBuilder::StationCount);
        prefs.SetInt(SaveKeys::CurLvlVagon(world).name, WorldSceneBuilder::WagonCount + 1);
        prefs.SetInt(SaveKeys::CurLvlPlayer().name, WorldUiConainer::LevelForWorld2);
        prefs.SetString(SaveKeys::CurMoney().name, "0");
    }

    // One frame with both boosts held as a player holds them; returns the fares it paid.
    int Frame() {
        if (X2SpeedController* x2 = X2SpeedController::Instance; x2 != nullptr && x2->CurrentCountSpeed < 2.0f) {
            x2->GetReward();
        }
        if (TapToSpeed* tap = TapToSpeed::Instance; tap != nullptr) {
            tap->_currentMult = TapToSpeed::UpperBound;
        }
        const double before = GameController::Instance->curMoney;
        Step();
        return static_cast<int>((GameController::Instance->curMoney - before) / Fare);
    }

    // Every fare label on screen, with how opaque it is.
    std::map<const Label*, float> Shown() const {
        std::map<const Label*, float> shown;
        for (const Label* label : engine.FindComponents<Label>()) {
            if (label->Object().ActiveInHierarchy() &&
                platform::Templates::MadeFrom(label->Object()) == FareLabelTemplate::Name) {
                shown[label] = label->_selfText->color.a;
            }
        }
        return shown;
    }
};

TEST_P(FullestGameLabelsTest, TheLabelsShownAreTheFaresOfTheLastThreeSecondsAndEachFadesWhole) {
    const int world = GetParam();
    SaveFullestGame(world);
    engine.Scenes().LoadSceneAsync(world == 1 ? "Main" : "Main_2");
    Step();
    ASSERT_EQ(WorldController::Instance->CurrentIdWorld, world);
    const std::size_t room = FareLabelPool::Of(engine).Room();

    // Past the pools' build and the first crowd of labels, then 4 s watched frame by frame.
    std::vector<int> fares;
    for (int i = 0; i < 5 * 60; ++i) {
        fares.push_back(Frame());
    }
    std::map<const Label*, float> before = Shown();
    std::map<const Label*, int> age;  // frames each label has been seen shown
    for (const auto& entry : before) {
        age[entry.first] = -1;  // shown since before the watch began
    }
    int most = 0;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        fares.push_back(Frame());
        const std::map<const Label*, float> now = Shown();
        int lastThreeSeconds = 0;
        for (std::size_t i = fares.size() - FadeFrames; i < fares.size(); ++i) {
            lastThreeSeconds += fares[i];
        }
        ASSERT_EQ(static_cast<int>(now.size()), lastThreeSeconds) << "frame " << frame;
        most = std::max(most, lastThreeSeconds);
        for (const auto& [label, alpha] : now) {
            const auto seen = before.find(label);
            if (seen == before.end()) {
                age[label] = 1;
                EXPECT_EQ(alpha, 1.0f) << "a label starts opaque";
                continue;
            }
            // A label that started over would be opaque again.
            ASSERT_LE(alpha, seen->second) << "a label started over while it faded";
            if (age[label] > 0) {
                ++age[label];
            }
        }
        for (const auto& [label, alpha] : before) {
            if (now.count(label) == 0) {
                // Parked: faded to nothing, after its whole 3 s when its start was watched.
                EXPECT_EQ(label->_selfText->color.a, 0.0f);
                if (age[label] > 0) {
                    EXPECT_EQ(age[label], FadeFrames);
                }
                age.erase(label);
            }
        }
        before = now;
    }
    // The fullest game keeps hundreds of labels on screen, and the room made as the world started holds them all.
    EXPECT_GT(most, 300);
    EXPECT_LE(static_cast<std::size_t>(most), room);
    EXPECT_EQ(FareLabelPool::Of(engine).Room(), room);
}

INSTANTIATE_TEST_SUITE_P(Worlds, FullestGameLabelsTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "world_" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace corvalen::testing

// Stations: fares for bought wagons, fare labels, buying in order with the bounce-in and the decorations,
// and saving.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/scene/PathFollower.h"
#include "platform/ui/TextLabel.h"
#include "support/FrameAction.h"
#include "support/TrackFixture.h"
#include "train/DisablingObjects.h"
#include "train/TapToSpeed.h"
#include "train/X2SpeedController.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvalen::testing {
namespace {

using platform::Vector3;

class StationTest : public TrackFixture {
protected:
    // One lap of the train at its start speed of 6 units per second, and a little more.
    static constexpr double Lap = 2 * 3.14159265 * TestTrackScene::Radius;

    void BuyAllWagons() {
        for (int i = 0; i < TestTrackScene::WagonCount; ++i) {
            train().AddVagon();
        }
    }
};

TEST_F(StationTest, OnlyStationOneIsThereAtFirst) {
    Start();
    EXPECT_TRUE(StationAt(0).IsBuyed);
    EXPECT_TRUE(StationAt(0).Object().ActiveSelf());
    EXPECT_FALSE(StationAt(1).Object().ActiveSelf());
    EXPECT_FALSE(StationAt(2).Object().ActiveSelf());
}

TEST_F(StationTest, EveryBoughtWagonPaysTwiceTheTicketLevelAtEveryBoughtStation) {
    Start();
    BuyAllWagons();
    game().curLvlTicket = 7;
    const double start = game().curMoney;
    // The three wagons pass station "1" about a second in; the untagged locomotive earns nothing.
    StepSeconds(2.5);
    EXPECT_DOUBLE_EQ(game().curMoney - start, 3 * 14.0);
    EXPECT_EQ(LiveLabels(), 3);
    for (auto* text : engine.FindObject("LabelCanvas")->GetComponentsInChildren<platform::TextLabel>()) {
        EXPECT_EQ(text->Text(), "+$14");
    }
}

TEST_F(StationTest, AtFullSpeedEveryWagonPaysAtEveryStationOnEveryLap) {
    Start();
    BuyAllWagons();
    stations().AddStation();
    stations().AddStation();
    // 5 + 2 x 100 + 35 = 240 units per second: four units a frame, more than a wagon's length.
    game().curLvlSpeed = 100;
    auto& boost = engine.CreateObject("Boost").AddComponent<X2SpeedController>();
    boost.CurrentCountSpeed = 1000.0f;
    boost.SpeedKofX2 = 2.0f;
    TapToSpeed::Instance->_currentMult = 35.0f;
    const double start = game().curMoney;
    // The tap term drains, so measure laps from the distance the locomotive really travelled.
    auto* locomotive = engine.FindObject("Train")->Find("Locomotive")->GetComponent<platform::PathFollower>();
    StepSeconds(5.0);
    const double laps = locomotive->Distance() / Lap;
    const double fares = (game().curMoney - start) / 2.0;
    // Each lap: 3 stations x 3 wagons; allow the lap in progress to be partly paid.
    EXPECT_GE(fares, 9.0 * std::floor(laps));
    EXPECT_LE(fares, 9.0 * std::ceil(laps));
    EXPECT_GT(laps, 3.0);
}

TEST_F(StationTest, StationsAreBoughtInOrderAndBounceIntoPlace) {
    Start();
    // Bought during a frame, as a panel's button does: frame 1 below.
    auto& buyer = engine.CreateObject("Buyer").AddComponent<FrameAction>();
    buyer.action = [this] { stations().AddStation(); };
    Station& second = StationAt(1);
    auto trees = second.Object().GetComponent<DisablingObjects>()->WhatNeedDisablingObjects;
    std::vector<int> goneAtFrame(3, -1);
    for (int frame = 1; frame <= 30; ++frame) {
        Step();
        if (frame == 1) {
            EXPECT_EQ(game().curLvlStation, 2);
            EXPECT_TRUE(second.IsBuyed);
            EXPECT_TRUE(second.Object().ActiveSelf());
            EXPECT_TRUE(second.BuyVFX->ActiveSelf());
            EXPECT_EQ(second.Object().LocalScale(), Vector3::Zero());
        }
        for (int t = 0; t < 3; ++t) {
            if (goneAtFrame[t] < 0 && !trees[t]->ActiveSelf()) {
                goneAtFrame[t] = frame;
            }
        }
        if (frame == 24) {
            EXPECT_NE(second.Object().LocalScale(), second.NormalScalle);
        }
        if (frame == 25) {
            EXPECT_EQ(second.Object().LocalScale(), second.NormalScalle);  // 0.4 s after the purchase, exactly
        }
    }
    // 0.25, 0.35 and 0.45 s after the purchase: 15, 21 and 27 frames after frame 1.
    EXPECT_EQ(goneAtFrame, (std::vector<int>{16, 22, 28}));

    stations().AddStation();
    platform::Log::ClearCapture();
    stations().AddStation();  // past the end: nothing bought, the level stays
    EXPECT_EQ(game().curLvlStation, 3);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_EQ(LogLines().front(), "StationsController.AddStation: index 3 is out of range of allStation (3 stations)");
}

TEST_F(StationTest, StationsSaveAndLoadPerWorld) {
    engine.Prefs().SetInt("IsBuyedStation_11", 0);  // station "1" is bought whatever its key says
    engine.Prefs().SetInt("curLvlPlayer", 25);  // world 2 is open
    engine.Prefs().SetInt("curLvlStation_1", 2);
    engine.Prefs().SetInt("IsBuyedStation_21", 1);
    engine.Prefs().SetInt("curLvlStation_2", 3);
    engine.Prefs().SetInt("IsBuyedStation_22", 1);
    engine.Prefs().SetInt("IsBuyedStation_32", 1);
    Start();
    EXPECT_TRUE(StationAt(0).Object().ActiveSelf());
    EXPECT_TRUE(StationAt(1).Object().ActiveSelf());
    EXPECT_FALSE(StationAt(2).Object().ActiveSelf());
    EXPECT_EQ(StationAt(1).Object().LocalScale(), Vector3::One());  // loading shows, it does not animate
    engine.NotifyQuit();
    EXPECT_EQ(engine.Prefs().GetInt("IsBuyedStation_11"), 1);

    Start("Main_2");
    EXPECT_TRUE(StationAt(1).Object().ActiveSelf());
    EXPECT_TRUE(StationAt(2).Object().ActiveSelf());
}

TEST_F(StationTest, FareLabelsAreReusedOnceParked) {
    Start();
    BuyAllWagons();
    StepSeconds(2.5);
    ASSERT_EQ(LiveLabels(), 3);
    StepSeconds(30.0);  // many more passes, each label parked before the next pass
    EXPECT_EQ(LiveLabels(), 3);
}

TEST_F(StationTest, AFaresLabelIsFirstAmongItsSiblingsInTheFrameTheFareIsPaid) {
    Start();
    BuyAllWagons();
    const platform::SceneObject& canvas = *engine.FindObject("LabelCanvas");
    std::vector<const platform::SceneObject*> shownBefore;
    int fares = 0;
    // Two laps: the labels made for the first pass's fares park and are taken again on the second.
    for (int frame = 0; frame < static_cast<int>(2.2 * Lap / 6.0 * 60.0); ++frame) {
        const double before = game().curMoney;
        Step();
        if (game().curMoney > before) {
            ++fares;
            ASSERT_FALSE(canvas.Children().empty());
            const platform::SceneObject* first = canvas.Children().front();
            EXPECT_TRUE(first->ActiveSelf());
            EXPECT_EQ(std::count(shownBefore.begin(), shownBefore.end(), first), 0) << "frame " << frame;
        }
        shownBefore.clear();
        for (const platform::SceneObject* child : canvas.Children()) {
            if (child->ActiveSelf()) {
                shownBefore.push_back(child);
            }
        }
    }
    EXPECT_GE(fares, 6);  // three wagons, at least two passes
}

TEST_F(WorldFixture, AMissingLabelTemplateShowsNoLabelButPaysTheFare) {
    // The track without its "label_Qel" template registered.
    engine.Scenes().Register("Bare", [](platform::Engine& e) { TestTrackScene::Build(e, 1); });
    Start("Bare");
    auto& train = *TrainController::Instance;
    for (int i = 0; i < TestTrackScene::WagonCount; ++i) {
        train.AddVagon();
    }
    const double start = game().curMoney;
    StepSeconds(2.5);
    EXPECT_DOUBLE_EQ(game().curMoney - start, 6.0);
    EXPECT_TRUE(engine.FindObject("LabelCanvas")->Children().empty());
}

TEST_F(StationTest, AfterAWorldSwitchOnlyTheNewScenesSaversAreSubscribed) {
    Start();
    game().curLvlPlayer = 25;
    BuyAllWagons();
    WorldController::Instance->SwitchWorld();
    EXPECT_EQ(engine.Prefs().GetInt("IsBuyedVagon_31"), 1);  // saved under world 1 before the switch
    StepFrames(3);
    ASSERT_EQ(WorldController::Instance->CurrentIdWorld, 2);
    // The economy, the offline earnings, three stations and three wagons of the new scene; none of the old one.
    EXPECT_EQ(WorldController::OnWorldChoiseReceived.SubscriberCount(), 8u);
    EXPECT_FALSE(WagonAt(0).IsBuyed);  // world 2 has its own wagons
    EXPECT_EQ(train().countVagonsActive, 0);
}

}  // namespace
}  // namespace corvalen::testing

// The staging controller: its creation, the free station and wagon steps path by path, opening a path at
// once, the camera glide, the first-person look, the camera keys, its labels and its panel operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creative/StagingFixture.h"
#include "economy/GameController.h"
#include "interface/UpgradeContainer.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/TextLabel.h"

namespace corvalen::testing {
namespace {

using platform::Key;
using platform::Quaternion;
using platform::SceneObject;
using platform::Vector3;
using Places = std::vector<std::pair<int, int>>;

// Drives the staging controller through its public calls, keys and joystick, and reads the outcome
// from the scene: which stations, wagons, paths and cameras are on, what was logged, and what the
// labels say. Path, train, station and wagon numbers are zero-based indices here, so CurrentPathId
// 0 is path 1. Start gives a fresh staging that has had its first frame, while BuildOnly stops
// before that frame. Many effects show only after a Step, so the order of calls and frames
// matters.
void ExpectRotation(const SceneObject& object, Vector3 euler) {
    // Comparing the angle between rotations avoids false failures, since different Euler triples
    // can describe the same rotation.
    EXPECT_LT(Quaternion::Angle(object.Rotation(), Quaternion::Euler(euler)), 0.01f)
        << "expected " << euler.x << ", " << euler.y << ", " << euler.z << "; reads " << object.EulerAngles().x << ", "
        << object.EulerAngles().y << ", " << object.EulerAngles().z;
}

// Every station in the order 33 steps from the start buy them: path 1's from index 1 on, then each later
// path's from index 0.
Places StationOrder() {
    Places order;
    for (int path = 0; path < TestStagingScene::Paths; ++path) {
        // The first station step moves on from index 0 before it buys, so path 1 contributes
        // indices 1 to 9. Later paths are entered at index 0, which adds 7, 9 and 8 stations: 33
        // in all.
        for (int i = path == 0 ? 1 : 0; i < TestStagingScene::StationsOfPath[path]; ++i) {
            order.emplace_back(path, i);
        }
    }
    return order;
}

class ControllerKreoTest : public StagingFixture {
protected:
    SceneObject& MainCamera() { return kreo().MainCamera->Object(); }
    platform::Joystick& Stick() { return *platform::Joystick::Find(engine, ControllerKreo::CameraViewJoystick); }
    // Returns indices into AllFPSCamera, so an empty list means that no first-person camera is on.
    std::vector<int> ActiveFpsCameras() {
        std::vector<int> active;
        for (std::size_t i = 0; i < kreo().AllFPSCamera.size(); ++i) {
            if (kreo().AllFPSCamera[i]->ActiveSelf()) {
                active.push_back(static_cast<int>(i));
            }
        }
        return active;
    }
    // The scene's objects and created calls, without its first frame.
    void BuildOnly(TestStagingScene::Configure configure = {}) {
        TestStagingScene::Register(engine);
        // configure runs as part of the build, which lets a test set controller flags before the
        // creation calls read them.
        platform::Build(engine, [&] { TestStagingScene::Build(engine, configure); });
    }
};

TEST_F(ControllerKreoTest, CreationGivesTheBalanceEmptiesTheStoreAndHidesEverything) {
    // Saved progress is planted before the scene exists, so its absence afterwards can only be the
    // work of creation.
    engine.Prefs().SetInt("IsBuyedStation_2_1", 1);
    engine.Prefs().SetString("Money_1", "5000");
    BuildOnly();
    ASSERT_NE(ControllerKreo::Instance, nullptr);
    // This large balance lasts only until the first frame; it has to be read before the Step
    // below.
    EXPECT_EQ(GameController::Instance->curMoney, 1e12);
    EXPECT_FALSE(engine.Prefs().HasKey("IsBuyedStation_2_1"));
    EXPECT_FALSE(engine.Prefs().HasKey("Money_1"));

    // The economy's first-frame load reads the emptied store and puts the default balance back.
    Step();
    EXPECT_EQ(GameController::Instance->curMoney, 12.0);
    // Station "1" too starts hidden, and no wagon is shown.
    for (Station* station : kreo().AllStationForPath_1) {
        EXPECT_FALSE(station->Object().ActiveSelf()) << station->Id;
    }
    for (Vagon* vagon : kreo().AllVagonForPath_1) {
        EXPECT_FALSE(vagon->SelfConnector->ActiveSelf()) << vagon->IdVagon;
    }
    // Index 0 is skipped because path 1 and its train are the ones a staging begins with.
    for (int k = 1; k < TestStagingScene::Paths; ++k) {
        EXPECT_FALSE(PathObject(k).ActiveSelf());
        EXPECT_FALSE(TrainObject(k).ActiveSelf());
    }
    EXPECT_EQ(ActiveFpsCameras(), std::vector<int>{});
}

TEST_F(ControllerKreoTest, CreationPlacesTheOrbitalRigAndTheDollyStart) {
    // Both flags have to be set before creation, which is when the rig and the camera's starting
    // place are chosen.
    BuildOnly([](ControllerKreo& kreo) {
        kreo.IsOrbital = true;
        kreo.IsDolly = true;
    });
    EXPECT_EQ(MainCamera().Position(), (Vector3{-200, 50, 0}));
    std::vector<bool> rigs;
    for (SceneObject* rig : kreo().CameraPosOrbital) {
        rigs.push_back(rig->ActiveSelf());
    }
    // Of the four orbital rigs only the first starts switched on.
    EXPECT_EQ(rigs, (std::vector<bool>{true, false, false, false}));
}

TEST_F(ControllerKreoTest, FirstStepsBuyStationOneAndWagonZeroForFree) {
    Start();
    // Sounds from the start are dropped so that the list of played clips below holds the two steps
    // alone.
    audio.Clear();
    const float pulseBefore = kreo().UpgradeContainerStation->btUpgrade->Object().LocalScale().x;

    kreo().UpgradeStation();
    // The first station step buys index 1, while the first wagon step below buys index 0: the two
    // counters start differently.
    EXPECT_EQ(BoughtStations(), (Places{{0, 1}}));
    EXPECT_TRUE(StationAt(0, 1).Object().ActiveSelf());
    EXPECT_EQ(kreo().CurrentStationId, 1);
    EXPECT_EQ(kreo().StationLvl, 1);

    kreo().UpgradeVagon();
    EXPECT_EQ(BoughtWagons(), (Places{{0, 0}}));
    EXPECT_TRUE(WagonAt(0, 0).SelfConnector->ActiveSelf());
    EXPECT_EQ(kreo().VagonLvl, 1);

    // Nothing is paid and the economy's levels stay; each step pulses its panel and sounds the upgrade cue,
    // and leaves a purchase effect where the bought object stands.
    const GameController& game = *GameController::Instance;
    // The staging keeps its own StationLvl and VagonLvl. The economy's balance and levels must not
    // move, or a staged purchase would leak into the real game state.
    EXPECT_EQ(game.curMoney, 12.0);
    EXPECT_EQ(game.curLvlStation, 1);
    EXPECT_EQ(game.curLvlVagon, 1);
    EXPECT_EQ(audio.PlayedClips(), (std::vector<std::string>{"upgrade", "upgrade"}));
    const auto effects = Copies(TestStagingScene::BuyEffect);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0]->Position(), StationAt(0, 1).Object().Position());
    EXPECT_EQ(effects[1]->Position(), WagonAt(0, 0).Object().Position());
    // A few frames put the pulse in mid-swing, where the button's scale is above its resting size.
    StepFrames(3);
    EXPECT_GT(kreo().UpgradeContainerStation->btUpgrade->Object().LocalScale().x, pulseBefore);
    EXPECT_GT(kreo().UpgradeContainerVagon->btUpgrade->Object().LocalScale().x, 1.0f);
}

TEST_F(ControllerKreoTest, StationStepsWalkThePathsAndOpenEachPathOnce) {
    Start();
    const Places order = StationOrder();
    ASSERT_EQ(order.size(), 33u);
    Places bought;
    for (const auto& [path, index] : order) {
        kreo().UpgradeStation();
        bought.emplace_back(path, index);
        // Comparing the counts after each step catches a step that buys two stations or none,
        // which the final total could hide.
        ASSERT_EQ(BoughtStations().size(), bought.size()) << "step into path " << path << " index " << index;
        EXPECT_TRUE(StationAt(path, index).IsBuyed) << path << "/" << index;
        EXPECT_EQ(kreo().CurrentPathId, path);
        for (int k = 1; k < TestStagingScene::Paths; ++k) {
            // Paths open in order and stay open, so after a step into index 2 the path objects 1
            // and 2 are on and 3 is off.
            EXPECT_EQ(PathObject(k).ActiveSelf(), k <= path) << "path object " << k;
        }
        if (index == 0) {
            // The crossing step opened the path's train too. Switched off again, it stays off: an open
            // path is not opened a second time.
            EXPECT_TRUE(TrainObject(path).ActiveSelf());
            // Switching the train off by hand is the probe: any later step on this path that ran
            // the opening again would switch it back on.
            TrainObject(path).SetActive(false);
        } else if (path > 0) {
            EXPECT_FALSE(TrainObject(path).ActiveSelf());
        }
    }
    // Each opened path removed its decorations once, leaving one effect per decoration.
    StepSeconds(1.0);
    // Three paths are opened by crossing (path 1 is open from the start), so a repeated opening
    // would show up as extra effects.
    EXPECT_EQ(Copies(TestStagingScene::DecorationEffect).size(),
              static_cast<std::size_t>(3 * TestStagingScene::DecorationsPerPath));
    EXPECT_FALSE(engine.FindObject("Decorations")->Find("Tree3_1")->ActiveSelf());

    // Past path 4 no list is selected: the step buys from path 4's list again.
    kreo().UpgradeStation();
    // The 34th step has no list of its own to buy from. It lands on index 0 of the last path,
    // whose station is already bought, and still raises the level to 34.
    EXPECT_EQ(kreo().CurrentPathId, 4);
    EXPECT_EQ(kreo().CurrentStationId, 0);
    EXPECT_EQ(Copies(TestStagingScene::BuyEffect).back()->Position(), StationAt(3, 0).Object().Position());
    EXPECT_EQ(kreo().StationLvl, 34);
}

TEST_F(ControllerKreoTest, WagonStepsOfLaterTrainsActivateTheirTrainEveryTime) {
    Start();
    for (int train = 0; train < TestStagingScene::Paths; ++train) {
        for (int i = 0; i < TestStagingScene::WagonsPerTrain; ++i) {
            if (train > 0) {
                // The train is switched off before every step, so finding it on afterwards proves
                // that this very step activated it. Station steps differ: they activate a train
                // only when they cross into its path.
                TrainObject(train).SetActive(false);
            }
            kreo().UpgradeVagon();
            EXPECT_TRUE(WagonAt(train, i).IsBuyed) << train << "/" << i;
            EXPECT_EQ(kreo().CurrentTrainId, train);
            if (train > 0) {
                EXPECT_TRUE(TrainObject(train).ActiveSelf()) << train << "/" << i;
            }
        }
    }
    EXPECT_EQ(BoughtWagons().size(), static_cast<std::size_t>(4 * TestStagingScene::WagonsPerTrain));
    // 4 trains of 17 wagons make 68 steps, each raising the level by one.
    EXPECT_EQ(kreo().VagonLvl, 68);
    // Wagon steps open no path.
    for (int k = 1; k < TestStagingScene::Paths; ++k) {
        EXPECT_FALSE(PathObject(k).ActiveSelf());
    }
}

// One OpenStation call and the state it should leave behind. Each case begins from a fresh start,
// so the expected lists are complete and not additions to an earlier case.
struct OpenCase {
    int id;
    Places stations;  // bought by the call, from the default start
    int pathAfter;
    std::vector<int> opened;  // path objects active afterwards
};

TEST_F(ControllerKreoTest, OpenStationStepsBeforeOrAfterSettingThePath) {
    // Both ends are included: range(0, 1, 9) is nine stations.
    auto range = [](int path, int from, int to) {
        Places places;
        for (int i = from; i <= to; ++i) {
            places.emplace_back(path, i);
        }
        return places;
    };
    auto join = [](Places a, const Places& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // For ids 2 and 3 the path is set before the first step, and the step then moves on from index
    // 0, so that path's index 0 stays unbought. Id 2 takes 8 steps, indices 1 to 8; id 3 takes 7,
    // indices 1 to 7.
    const OpenCase cases[] = {
        {0, range(0, 1, 9), 0, {}},
        // Path 1's station first; the forced path then still measures path 1's list, so path 2 is entered at
        // index 2 and the sixth step runs on into path 3.
        {1, join(join(range(0, 1, 1), range(1, 2, 6)), range(2, 0, 0)), 2, {1, 2}},
        {2, range(2, 1, 8), 2, {2}},
        {3, range(3, 1, 7), 3, {3}},
        {4, {}, 0, {}},
        {-1, {}, 0, {}},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE("OpenStation(" + std::to_string(c.id) + ")");
        // A new staging for every case; purchases left from the case before would otherwise mix
        // into the lists.
        Start();
        kreo().OpenStation(c.id);
        EXPECT_EQ(BoughtStations(), c.stations);
        EXPECT_EQ(kreo().CurrentPathId, c.pathAfter);
        std::vector<int> opened;
        for (int k = 1; k < TestStagingScene::Paths; ++k) {
            if (PathObject(k).ActiveSelf()) {
                opened.push_back(k);
            }
        }
        EXPECT_EQ(opened, c.opened);
        // Ids outside 0 to 3 must leave stations, wagons and levels untouched.
        const bool acts = c.id >= 0 && c.id <= 3;
        // The 17 wagon steps go to the first train whatever path was asked for, because wagon
        // steps follow their own counter.
        EXPECT_EQ(BoughtWagons(), acts ? range(0, 0, 16) : Places{});
        EXPECT_EQ(kreo().VagonLvl, acts ? 17 : 0);
        EXPECT_EQ(kreo().StationLvl, static_cast<int>(c.stations.size()));
    }
}

TEST_F(ControllerKreoTest, OpeningPathsInTurnFillsEachPathAndTrainAndKeepsTheWagonsShown) {
    Start();
    kreo().OpenStation(0);
    // Separates the two openings by a frame.
    Step();
    kreo().OpenStation(1);
    // Train 2 appears in this very call; its wagons' first frame comes after their purchase.
    StepFrames(2);
    Places path2;
    Places train2;
    for (int i = 0; i < 7; ++i) {
        // Index 0 is bought this time. With path 1 already full, the first step crosses into path
        // 2 at its start, unlike the same call made from a fresh staging.
        path2.emplace_back(1, i);
    }
    for (int i = 0; i < TestStagingScene::WagonsPerTrain; ++i) {
        train2.emplace_back(1, i);
    }
    Places stations = BoughtStations();
    // Skips the nine stations that OpenStation(0) bought on path 1.
    EXPECT_EQ(Places(stations.begin() + 9, stations.end()), path2);
    Places wagons = BoughtWagons();
    // Skips the 17 wagons of the first train.
    EXPECT_EQ(Places(wagons.begin() + 17, wagons.end()), train2);
    EXPECT_EQ(kreo().CurrentPathId, 1);
    // A wagon's own first frame runs after it was bought here, and it must not hide the wagon
    // again.
    for (Vagon* vagon : kreo().AllVagonForPath_2) {
        EXPECT_TRUE(vagon->SelfConnector->ActiveSelf()) << vagon->IdVagon;
        EXPECT_TRUE(vagon->SelfMeshrender->Enabled()) << vagon->IdVagon;
    }
}

// What the main camera is expected to do in one frame: move towards the dolly point, move and turn
// towards a top-down place, or stay put.
enum class Glide { Dolly, TopDown, Still };

// path and topDown are set apart from each other because the first decides whether the camera
// glides at all and the second picks the place it glides to.
struct GlideCase {
    const char* name;
    bool dolly;
    bool orbital;
    int path;
    int topDown;
    Glide expect;
};

TEST_F(ControllerKreoTest, TheMainCameraGlidesByTheFirstMatchingCase) {
    // The flags are tried in the order dolly, orbital, top-down. The last two rows mark the limit
    // of the top-down case: CurrentPathId 5 still moves the camera, 6 does not.
    const GlideCase cases[] = {
        {"dolly wins over the top-down glide", true, false, 0, 0, Glide::Dolly},
        {"dolly with orbital rigs", true, true, 0, 0, Glide::Dolly},
        {"orbital rigs hold the main camera", false, true, 0, 0, Glide::Still},
        {"top-down at path 1", false, false, 0, 0, Glide::TopDown},
        {"CurrentPathId 5 still glides, to position 3", false, false, 5, 3, Glide::TopDown},
        {"CurrentPathId 6 moves nothing", false, false, 6, 2, Glide::Still},
    };
    for (const GlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        kreo().IsDolly = c.dolly;
        kreo().IsOrbital = c.orbital;
        kreo().CurrentPathId = c.path;
        kreo().IdCameraTopDown = c.topDown;
        // Position and rotation are read after the flags are set but before the frame, since the
        // glide starts from wherever the camera stands.
        const Vector3 position = MainCamera().Position();
        const Quaternion rotation = MainCamera().LocalRotation();
        Step();
        Vector3 expectedPosition = position;
        Quaternion expectedRotation = rotation;
        if (c.expect == Glide::Dolly) {
            // The dolly moves the position alone, by a hundredth of the remaining way per second;
            // the expected rotation stays as it was.
            expectedPosition = Vector3::Lerp(position, kreo().CameraPosDolly[1]->Position(), 0.01f * Frame);
        } else if (c.expect == Glide::TopDown) {
            const SceneObject& target = *kreo().CameraPos[static_cast<std::size_t>(c.topDown)];
            // A share of the distance left, not a fixed stride, so the camera slows down as it
            // comes near its target.
            expectedPosition = Vector3::Lerp(position, target.Position(), 2.0f * Frame);
            expectedRotation = Quaternion::Lerp(rotation, target.LocalRotation(), 2.0f * Frame);
        }
        EXPECT_FLOAT_EQ(MainCamera().Position().x, expectedPosition.x);
        EXPECT_FLOAT_EQ(MainCamera().Position().y, expectedPosition.y);
        EXPECT_FLOAT_EQ(MainCamera().Position().z, expectedPosition.z);
        EXPECT_LT(Quaternion::Angle(MainCamera().LocalRotation(), expectedRotation), 1e-3f);
        if (c.expect == Glide::TopDown) {
            // Without this check the case would also pass if the camera already stood at its
            // target and nothing moved.
            EXPECT_NE(MainCamera().Position(), position);
        }
    }
}

TEST_F(ControllerKreoTest, QAndECycleThroughTheCamerasOfThePathsReached) {
    Start();
    Press(Key::Q);
    // With only path 1 reached there is one camera to choose from, so the step from 0 wraps
    // straight back to 0.
    EXPECT_EQ(kreo().IdCameraFps, 0);
    EXPECT_EQ(ActiveFpsCameras(), std::vector<int>{0});
    EXPECT_FALSE(MainCamera().ActiveSelf());
    Press(Key::E);
    EXPECT_EQ(kreo().IdCameraTopDown, 0);
    EXPECT_EQ(ActiveFpsCameras(), std::vector<int>{});
    EXPECT_TRUE(MainCamera().ActiveSelf());

    // CurrentPathId 2 puts three cameras within reach, so the index runs 1, 2, 0 and then 1 again.
    kreo().CurrentPathId = 2;
    for (int expected : {1, 2, 0, 1}) {
        Press(Key::Q);
        EXPECT_EQ(kreo().IdCameraFps, expected);
        EXPECT_EQ(ActiveFpsCameras(), std::vector<int>{expected});
        EXPECT_FALSE(MainCamera().ActiveSelf());
    }
    // The top-down index is kept apart from the first-person one: it starts from its own 0
    // although the Q presses ended at 1.
    for (int expected : {1, 2, 0, 1}) {
        Press(Key::E);
        EXPECT_EQ(kreo().IdCameraTopDown, expected);
        EXPECT_EQ(ActiveFpsCameras(), std::vector<int>{});
        EXPECT_TRUE(MainCamera().ActiveSelf());
    }
}

TEST_F(ControllerKreoTest, PitchAccumulatorStartsAtOneAndClampsOnlyPastNinety) {
    Start();
    SceneObject& eye = *kreo().AllFPSCamera[0];
    // Runs one frame with the given look speed and vertical stick. The pitch changes by -stickY *
    // speed degrees, so a stick pushed to -1 at speed 89 adds 89.
    auto frame = [&](float speed, float stickY) {
        kreo().lookSpeed = speed;
        Stick().SetDeflection({0, stickY});
        Step();
    };
    // 1 + 89 is exactly 90: the pitch still follows the stick.
    frame(89, -1);
    // The pitch reads 89 while the accumulator reads 90: the two are one degree apart until a
    // clamp sets the pitch.
    ExpectRotation(eye, {89, 0, 0});
    // Half a degree more passes 90: pinned at exactly 90 (an accumulator started at 0 would not be past it).
    frame(1, -0.5f);
    ExpectRotation(eye, {90, 0, 0});
    // The accumulator was held at 90, so a quarter degree back leaves the clamp at once.
    frame(2, 0.125f);
    // 90 - 2 * 0.125 = 89.75. Had the accumulator kept its unclamped 90.5, this step would still
    // be past the limit and the pitch would stay at 90.
    ExpectRotation(eye, {89.75f, 0, 0});
    // Past -90 the pitch becomes 270.
    frame(180, 1);
    // 89.75 - 180 = -90.25 is past the lower limit, so the accumulator is held at -90 and the
    // pitch set to 270, the same angle as -90.
    ExpectRotation(eye, {270, 0, 0});
    // From a pitch of its own, reaching exactly -90 follows the stick rather than the clamp.
    eye.SetRotation(Quaternion::Euler(300, 0, 0));
    // The accumulator goes from -90 to -89.5 and the pitch follows from where it was placed, 300
    // to 300.5.
    frame(2, -0.25f);
    ExpectRotation(eye, {300.5f, 0, 0});
    // This brings the accumulator back to exactly -90. A clamp that included the limit would throw
    // the pitch to 270 instead of 300.
    frame(2, 0.25f);
    ExpectRotation(eye, {300, 0, 0});
}

TEST_F(ControllerKreoTest, TheLookTurnsTheSelectedCameraEvenUnderTheMainCameraAndDropsRoll) {
    Start();
    ASSERT_TRUE(MainCamera().ActiveSelf());
    // Only the index is changed, with no switch of cameras, so the look acts on a camera that is
    // not the one in view.
    kreo().IdCameraFps = 2;
    SceneObject& selected = *kreo().AllFPSCamera[2];
    SceneObject& other = *kreo().AllFPSCamera[0];
    selected.SetRotation(Quaternion::Euler(10, 20, 30));
    other.SetRotation(Quaternion::Euler(10, 20, 30));
    Stick().SetDeflection({0.5f, 0});
    StepFrames(3);
    // Half deflection at the default look speed of 2 turns 1 degree a frame, so three frames take
    // the yaw from 20 to 23. The pitch is kept and the roll of 30 is written back as 0.
    ExpectRotation(selected, {10, 23, 0});
    // The camera that is not selected keeps its roll, which shows that it is not written to at
    // all.
    ExpectRotation(other, {10, 20, 30});
}

TEST_F(ControllerKreoTest, LabelsShowTheStagingLevelsAndDisplayCosts) {
    struct Cost {
        int level;
        float cost;
    };
    // These wagon costs fit 10 * level^2.5: level 4 gives 10 * 32 = 320. The same rule gives
    // 1,000,000 at level 100, the 1.00M checked at the end.
    for (const Cost& c : {Cost{0, 0}, Cost{1, 10}, Cost{4, 320}}) {
        EXPECT_EQ(ControllerKreo::VagonDisplayCost(c.level), c.cost) << c.level;
    }
    for (const Cost& c : {Cost{0, 0}, Cost{1, 15}}) {
        EXPECT_EQ(ControllerKreo::StationDisplayCost(c.level), c.cost) << c.level;
    }

    Start();
    EXPECT_EQ(kreo().VagonLvlLabel->Text(), "VAGON\n<size=30>0 LVL.");
    EXPECT_EQ(kreo().StationLvlLabel->Text(), "STATION\n<size=30>0 LVL.");
    EXPECT_EQ(kreo().VagonCostLabel->Text(), "0");
    EXPECT_EQ(kreo().StationCostLabel->Text(), "0");

    for (int i = 0; i < 4; ++i) {
        kreo().UpgradeVagon();
    }
    kreo().UpgradeStation();
    // The labels are rewritten during a frame, so the upgrades above are not visible in them until
    // this step.
    Step();
    EXPECT_EQ(kreo().VagonLvlLabel->Text(), "VAGON\n<size=30>4 LVL.");
    EXPECT_EQ(kreo().StationLvlLabel->Text(), "STATION\n<size=30>1 LVL.");
    EXPECT_EQ(kreo().VagonCostLabel->Text(), "320");
    EXPECT_EQ(kreo().StationCostLabel->Text(), "15");
    // Sets the level directly; the cost label is derived from the level alone, with no purchase
    // behind it.
    kreo().VagonLvl = 100;
    Step();
    EXPECT_EQ(kreo().VagonCostLabel->Text(), "1.00M");
}

TEST_F(ControllerKreoTest, ThePanelScalesInAndOut) {
    Start();
    SceneObject& panel = kreo().KreoPanel->Object();
    kreo().OpenKreoPanel();
    // Three frames land in the middle of the opening, so the scale must lie strictly between 0 and
    // 1.
    StepFrames(3);
    EXPECT_GT(panel.LocalScale().x, 0.0f);
    EXPECT_LT(panel.LocalScale().x, 1.0f);
    StepSeconds(0.15);
    // Exact equality: the animation has to finish on the full scale, not just near it.
    EXPECT_EQ(panel.LocalScale(), Vector3::One());
    kreo().CloseKreoPanel();
    StepSeconds(0.15);
    EXPECT_EQ(panel.LocalScale(), Vector3::Zero());
}

TEST_F(ControllerKreoTest, ReloadSceneStartsTheStagingAfresh) {
    Start();
    kreo().OpenStation(0);
    // A value changed by hand, purchases, a running showcase and a planted key give the reload
    // four kinds of leftovers to get rid of.
    kreo().lookSpeed = 7;
    kreo().PlayKreo();
    engine.Prefs().SetInt("IsBuyedVagon_1_1", 1);
    kreo().ReloadScene();
    EXPECT_EQ(CountLines("ReloadScene"), 1);
    // The fresh controller is looked up after a frame, not straight after the call. References
    // taken from kreo() before the reload must not be used past it.
    Step();
    ASSERT_NE(ControllerKreo::Instance, nullptr);
    EXPECT_EQ(kreo().lookSpeed, 2.0f);
    EXPECT_EQ(kreo().StationLvl, 0);
    EXPECT_EQ(BoughtStations(), Places{});
    EXPECT_FALSE(engine.Prefs().HasKey("IsBuyedVagon_1_1"));
    EXPECT_TRUE(engine.Scenes().IsLoaded(ControllerKreo::SceneName));
    // The showcase started on the old controller ended with it.
    StepSeconds(2.0);
    EXPECT_EQ(kreo().StationLvl, 0);
}

TEST_F(ControllerKreoTest, AnIndexPastAListIsLoggedOnceAndTheStepStops) {
    Start();
    kreo().AllPath.resize(1);  // paths 3 and 4 have no path object
    // Path index 2 needs entry 1 of AllPath, because path 1 has no entry and path 2 sits at entry
    // 0. After the resize only entry 0 is left.
    kreo().CurrentPathId = 2;
    kreo().UpgradeStation();
    kreo().UpgradeStation();
    // The step stops before buying or counting, so a missing path object does not leave a
    // half-done purchase.
    EXPECT_EQ(BoughtStations(), Places{});
    EXPECT_EQ(kreo().StationLvl, 0);
    // Two failing calls leave one line; without that limit the per-frame checks below would fill
    // the log.
    EXPECT_EQ(CountLines("ControllerKreo.UpgradeStation: no entry 1 in AllPath (size 1)"), 1);

    kreo().AllFPSCamera.clear();
    // Both lists now fail within the same frame, and each must report its own line without keeping
    // the other check from running.
    kreo().IdCameraTopDown = 9;
    const Vector3 position = MainCamera().Position();
    StepFrames(3);
    EXPECT_EQ(MainCamera().Position(), position);
    EXPECT_EQ(CountLines("ControllerKreo.OnFrame: no entry 0 in AllFPSCamera (size 0)"), 1);
    EXPECT_EQ(CountLines("ControllerKreo.OnFrame: no entry 9 in CameraPos (size 5)"), 1);
    Press(Key::Q);
    // The switch still turns the main camera off although there is no first-person camera to turn
    // on, so nothing is in view until E is pressed.
    EXPECT_FALSE(MainCamera().ActiveSelf());
    EXPECT_EQ(CountLinesStartingWith("ControllerKreo.SwitchFPSCamera: no entry 1 in AllFPSCamera"), 1);
}

}  // namespace
}  // namespace corvalen::testing

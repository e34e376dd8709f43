// Damaged and torn saved games loaded into a world: what each value starts as, the one log line per
// corrected key, the corrected values written by the next save, and the same result whatever the order of
// the components' first frames.
#include "economy/SavedStateCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "economy/text/NumberText.h"
#include "interface/UpgradeContainerStation.h"
#include "interface/UpgradeContainerVagon.h"
#include "platform/locale/Culture.h"
#include "platform/base/Log.h"
#include "support/TrackFixture.h"

namespace corvalen::testing {
namespace {

using platform::Culture;

// One stored key with an integer or a text value.
struct Stored {
    const char* key;
    // The alternative held decides how the value is stored: an int goes in as an integer and a
    // string literal becomes text.
    std::variant<int, std::string> value;
};

// Adds to whatever the store already holds, so tests that load several stores in turn call
// DeleteAll first. It has to run before the scene starts, because loading is what reads these
// keys.
void Put(platform::Preferences& prefs, const std::vector<Stored>& store) {
    for (const Stored& entry : store) {
        if (const int* number = std::get_if<int>(&entry.value)) {
            prefs.SetInt(entry.key, *number);
        } else {
            prefs.SetString(entry.key, std::get<std::string>(entry.value));
        }
    }
}

// What a world of the test track (three stations, three wagons) starts with.
struct Loaded {
    // The defaults describe a new game, so a case names just the fields that differ from it. A
    // corrected balance therefore has to be spelled out as 0, since the default here is 12.
    double money = 12.0;
    double earned = 0.0;
    int player = 1;
    int ticket = 1;
    int speed = 1;
    int vagon = 1;
    int station = 1;
    // Station level n means that the first n stations are bought, so level 1 already includes the
    // first.
    std::array<bool, 3> stations{true, false, false};
    // Wagon level n means that the first n - 1 wagons are bought: none at level 1, two at level 3.
    // Code that changes either rule has to keep this difference of one between stations and
    // wagons.
    std::array<bool, 3> wagons{false, false, false};
};

// Picks out the correction lines and sorts them, so a comparison does not depend on which key was
// checked first. Other log lines are dropped.
std::vector<std::string> SavedStateLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                 [](const std::string& line) { return line.rfind("saved state: ", 0) == 0; });
    std::sort(kept.begin(), kept.end());
    return kept;
}

// Takes its argument by value, so the caller's list keeps its order.
std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Counts the bought wagons from the front and stops at the first gap: {true, true, false} gives 2,
// but {true, false, true} would give 1. The bound is tested before the element is read.
int LeadingBought(const std::array<bool, 3>& wagons) {
    int count = 0;
    while (count < 3 && wagons[static_cast<std::size_t>(count)]) {
        ++count;
    }
    return count;
}

// One damaged store, the state it must load as and the correction lines expected, in whatever
// order is easiest to read, since they are sorted before comparing.
struct HostileCase {
    const char* name;
    std::vector<Stored> store;
    Loaded loaded;
    std::vector<std::string> lines;
};

// The largest double has 309 digits, so three million nines are far out of range. The log line
// must still stay short: it quotes the first 32 bytes and gives the full length.
const std::string ThreeMillionNines(3'000'000, '9');

// Amounts that are not finite, not numbers or negative become 0. Levels are pulled to the nearer
// end of their range, so 1000 becomes 100 for a ticket and 3 for a wagon, while -5 becomes 1.
// Bought flags are then derived from the corrected level and not the other way round: with wagon
// level -5 the flag's message already says that the level is 1. A missing flag is reported where
// the level needs a wagon bought, but the first station's missing flag passes without a line, as
// in a new game.
std::vector<HostileCase> HostileCases() {
    constexpr double Largest = std::numeric_limits<double>::max();
    // 214748364, the same number that the expected message for INT_MAX spells out.
    constexpr int HighestPlayer = SavedStateCheck::HighestPlayerLevel;
    return {
        {"a new game", {}, {}, {}},
        {"a balance of NaN",
         {{"curMoney", "NaN"}},
         {.money = 0.0},
         {"saved state: curMoney holds \"NaN\", which is not a finite amount; using 0"}},
        {"a balance of infinity",
         {{"curMoney", "Infinity"}},
         {.money = 0.0},
         {"saved state: curMoney holds \"Infinity\", which is not a finite amount; using 0"}},
        {"a balance of minus infinity",
         {{"curMoney", "-Infinity"}},
         {.money = 0.0},
         {"saved state: curMoney holds \"-Infinity\", which is not a finite amount; using 0"}},
        {"a balance past the largest double",
         {{"curMoney", "1E+309"}},
         {.money = 0.0},
         {"saved state: curMoney holds \"1E+309\", which is not a finite amount; using 0"}},
        {"a negative balance",
         {{"curMoney", "-5"}},
         {.money = 0.0},
         {"saved state: curMoney holds \"-5\", below its minimum 0; using 0"}},
        {"a huge debt",
         {{"curMoney", "-1E+30"}},
         {.money = 0.0},
         {"saved state: curMoney holds \"-1E+30\", below its minimum 0; using 0"}},
        {"a balance of three million digits",
         {{"curMoney", ThreeMillionNines}},
         {.money = 0.0},
         {"saved state: curMoney holds \"" + ThreeMillionNines.substr(0, 32) +
          "...\" (3000000 bytes), which is not a finite amount; using 0"}},
        {"a balance that is no number",
         {{"curMoney", "12abc"}},
         {.money = 0.0},
         {"saved state: curMoney holds \"12abc\", which is not a number; using 0"}},
        {"an earned counter of NaN",
         {{"curMoneyEarn", "NaN"}},
         {.earned = 0.0},
         {"saved state: curMoneyEarn holds \"NaN\", which is not a finite amount; using 0"}},
        {"a negative earned counter",
         {{"curMoneyEarn", "-3"}},
         {.earned = 0.0},
         {"saved state: curMoneyEarn holds \"-3\", below its minimum 0; using 0"}},
        {"a negative player level",
         {{"curLvlPlayer", -5}},
         {.player = 1},
         {"saved state: curLvlPlayer holds -5, below its minimum 1; using 1"}},
        {"player level 0",
         {{"curLvlPlayer", 0}},
         {.player = 1},
         {"saved state: curLvlPlayer holds 0, below its minimum 1; using 1"}},
        {"the lowest player level",
         {{"curLvlPlayer", INT_MIN}},
         {.player = 1},
         {"saved state: curLvlPlayer holds -2147483648, below its minimum 1; using 1"}},
        {"the highest player level an int holds",
         {{"curLvlPlayer", INT_MAX}},
         {.player = HighestPlayer},
         {"saved state: curLvlPlayer holds 2147483647, above its maximum 214748364; using 214748364"}},
        {"ticket and speed levels past the panels' maximum",
         {{"curLvlTicket_1", 1000}, {"curLvlSpeed_1", 1000}},
         {.ticket = 100, .speed = 100},
         {"saved state: curLvlTicket_1 holds 1000, above its maximum 100; using 100",
          "saved state: curLvlSpeed_1 holds 1000, above its maximum 100; using 100"}},
        {"ticket and speed levels of 0",
         {{"curLvlTicket_1", 0}, {"curLvlSpeed_1", -5}},
         {.ticket = 1, .speed = 1},
         {"saved state: curLvlTicket_1 holds 0, below its minimum 1; using 1",
          "saved state: curLvlSpeed_1 holds -5, below its minimum 1; using 1"}},
        {"a wagon level past the wagons, its wagons bought",
         {{"curLvlVagon_1", 1000}, {"IsBuyedVagon_11", 1}, {"IsBuyedVagon_21", 1}},
         {.vagon = 3, .wagons = {true, true, false}},
         {"saved state: curLvlVagon_1 holds 1000, above its maximum 3; using 3"}},
        {"a station level past the stations, its stations bought",
         {{"curLvlStation_1", 1000}, {"IsBuyedStation_21", 1}, {"IsBuyedStation_31", 1}},
         {.station = 3, .stations = {true, true, true}},
         {"saved state: curLvlStation_1 holds 1000, above its maximum 3; using 3"}},
        {"a wagon level below 1 with a wagon marked bought",
         {{"curLvlVagon_1", -5}, {"IsBuyedVagon_11", 1}},
         {.vagon = 1},
         {"saved state: curLvlVagon_1 holds -5, below its minimum 1; using 1",
          "saved state: IsBuyedVagon_11 holds 1, but curLvlVagon_1 is 1; using 0"}},
        {"a station flag of 2",
         {{"IsBuyedStation_21", 2}},
         {},
         {"saved state: IsBuyedStation_21 holds 2, but curLvlStation_1 is 1; using 0"}},
        {"a wagon flag of 2 on a wagon the level bought",
         {{"curLvlVagon_1", 2}, {"IsBuyedVagon_11", 2}},
         {.vagon = 2, .wagons = {true, false, false}},
         {"saved state: IsBuyedVagon_11 holds 2, but curLvlVagon_1 is 2; using 1"}},
        {"a torn station purchase",
         {{"curLvlStation_1", 2}, {"IsBuyedStation_21", 0}},
         {.station = 2, .stations = {true, true, false}},
         {"saved state: IsBuyedStation_21 holds 0, but curLvlStation_1 is 2; using 1"}},
        {"a torn wagon purchase whose flags were never written",
         {{"curLvlVagon_1", 3}},
         {.vagon = 3, .wagons = {true, true, false}},
         {"saved state: IsBuyedVagon_11 is missing, but curLvlVagon_1 is 3; using 1",
          "saved state: IsBuyedVagon_21 is missing, but curLvlVagon_1 is 3; using 1"}},
        {"flags ahead of their levels",
         {{"IsBuyedStation_31", 1}, {"IsBuyedVagon_21", 1}},
         {},
         {"saved state: IsBuyedStation_31 holds 1, but curLvlStation_1 is 1; using 0",
          "saved state: IsBuyedVagon_21 holds 1, but curLvlVagon_1 is 1; using 0"}},
        {"station \"1\" marked not bought",
         {{"IsBuyedStation_11", 0}},
         {},
         {"saved state: IsBuyedStation_11 holds 0, but curLvlStation_1 is 1; using 1"}},
        {"a sound store at the edges of every range",
         {{"curMoney", "1.7976931348623157E+308"},
          {"curMoneyEarn", "-0"},
          {"curLvlPlayer", HighestPlayer},
          {"curLvlTicket_1", 100},
          {"curLvlSpeed_1", 100},
          {"curLvlVagon_1", 3},
          {"IsBuyedVagon_11", 1},
          {"IsBuyedVagon_21", 1},
          {"IsBuyedVagon_31", 0},
          {"curLvlStation_1", 3},
          {"IsBuyedStation_11", 1},
          {"IsBuyedStation_21", 1},
          {"IsBuyedStation_31", 1}},
         {.money = Largest,
          .earned = 0.0,
          .player = HighestPlayer,
          .ticket = 100,
          .speed = 100,
          .vagon = 3,
          .station = 3,
          .stations = {true, true, true},
          .wagons = {true, true, false}},
         {}},
    };
}

class SavedStateCheckTest : public TrackFixture {
protected:
    // Amounts are stored as text, so the culture is fixed to make a value such as
    // 1.7976931348623157E+308 read and print the same on every machine.
    SavedStateCheckTest() { engine.SetCulture(Culture::Invariant()); }

    // Checks the running state: the economy's numbers first, then the stations and wagons that
    // depend on them. The trace adds the case name to each failure, because all cases run through
    // this one function.
    void ExpectLoaded(const Loaded& expected, const std::string& name) {
        SCOPED_TRACE(name);
        const GameController& g = game();
        EXPECT_EQ(g.curMoney, expected.money);
        EXPECT_EQ(g.curMoneyEarn, expected.earned);
        EXPECT_EQ(g.curLvlPlayer, expected.player);
        EXPECT_EQ(g.curLvlTicket, expected.ticket);
        EXPECT_EQ(g.curLvlSpeed, expected.speed);
        EXPECT_EQ(g.curLvlVagon, expected.vagon);
        EXPECT_EQ(g.curLvlStation, expected.station);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(StationAt(static_cast<int>(i)).IsBuyed, expected.stations[i]) << "station " << i;
            // The flag alone is not enough, since the correction must also reach the scene: an
            // unbought station's object is inactive.
            EXPECT_EQ(StationAt(static_cast<int>(i)).Object().ActiveSelf(), expected.stations[i]) << "station " << i;
            EXPECT_EQ(WagonAt(static_cast<int>(i)).IsBuyed, expected.wagons[i]) << "wagon " << i;
            // A wagon is shown or hidden through its renderer, so that is what is checked here
            // instead of the object's active state.
            EXPECT_EQ(WagonAt(static_cast<int>(i)).SelfMeshrender->Enabled(), expected.wagons[i]) << "wagon " << i;
        }
        // The train's count has to agree with the corrected flags, not with those in the store.
        EXPECT_EQ(train().countVagonsActive, LeadingBought(expected.wagons));
    }

    // Checks the preferences after a save point. The expected amounts go through the same
    // formatter as the saved ones, so the text must match exactly.
    void ExpectSaved(const Loaded& expected, const std::string& name) {
        SCOPED_TRACE(name);
        const platform::Preferences& prefs = engine.Prefs();
        EXPECT_EQ(prefs.GetString("curMoney"), NumberText::Format(expected.money, Culture::Invariant()));
        EXPECT_EQ(prefs.GetString("curMoneyEarn"), NumberText::Format(expected.earned, Culture::Invariant()));
        EXPECT_EQ(prefs.GetInt("curLvlPlayer"), expected.player);
        EXPECT_EQ(prefs.GetInt("curLvlTicket_1"), expected.ticket);
        EXPECT_EQ(prefs.GetInt("curLvlSpeed_1"), expected.speed);
        EXPECT_EQ(prefs.GetInt("curLvlVagon_1"), expected.vagon);
        EXPECT_EQ(prefs.GetInt("curLvlStation_1"), expected.station);
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string id = std::to_string(i + 1);
            // The default of -1 equals neither 0 nor 1, so a flag that was not written fails
            // instead of passing as not bought. Id 2 in world 1 gives the name IsBuyedStation_21.
            EXPECT_EQ(prefs.GetInt("IsBuyedStation_" + id + "1", -1), expected.stations[i] ? 1 : 0) << id;
            EXPECT_EQ(prefs.GetInt("IsBuyedVagon_" + id + "1", -1), expected.wagons[i] ? 1 : 0) << id;
        }
    }
};

TEST_F(SavedStateCheckTest, HostileValuesLoadCorrectedWithOneLineEachAndTheNextSaveKeepsTheCorrection) {
    for (const HostileCase& c : HostileCases()) {
        // Keys corrected and saved by the previous case would otherwise mix with this one's store.
        engine.Prefs().DeleteAll();
        Put(engine.Prefs(), c.store);
        // The capture is cleared before the start because the lines come from loading.
        platform::Log::ClearCapture();
        Start();
        ExpectLoaded(c.loaded, c.name);
        // Both sides are sorted, and the whole lists are compared, so an extra or doubled line
        // fails as well as a missing one.
        EXPECT_EQ(SavedStateLines(LogLines()), Sorted(c.lines)) << c.name;

        // The next save point writes the values in use.
        engine.NotifyPause(true);
        // Resumes before the checks and the second start, so the next save comes from a fresh
        // pause.
        engine.NotifyPause(false);
        ExpectSaved(c.loaded, c.name);

        // So the next start finds nothing to correct and the same state.
        platform::Log::ClearCapture();
        Start();
        ExpectLoaded(c.loaded, std::string(c.name) + ", reloaded");
        EXPECT_EQ(SavedStateLines(LogLines()), std::vector<std::string>{}) << c.name;
    }
}

// Three values that need correcting, one of each sort (amount, level and flag), must still stand
// in the store unchanged after the start. Corrections live in the running state until a save point
// writes them.
TEST_F(SavedStateCheckTest, NothingIsWrittenWhileLoading) {
    const std::vector<Stored> store = {{"curMoney", "NaN"}, {"curLvlSpeed_1", 1000}, {"IsBuyedStation_21", 2}};
    Put(engine.Prefs(), store);
    Start();
    EXPECT_EQ(engine.Prefs().GetString("curMoney"), "NaN");
    EXPECT_EQ(engine.Prefs().GetInt("curLvlSpeed_1"), 1000);
    EXPECT_EQ(engine.Prefs().GetInt("IsBuyedStation_21"), 2);
}

TEST_F(SavedStateCheckTest, AfterATornStoreThePanelsBuyTheNextStationAndWagon) {
    // Both purchases are torn: the level says 2, but the station's flag is 0 and the wagon's flag
    // is missing. The balance is far above the level 2 prices in world 1, about 104 for a station
    // and 57 for a wagon.
    Put(engine.Prefs(),
        {{"curLvlStation_1", 2}, {"IsBuyedStation_21", 0}, {"curLvlVagon_1", 2}, {"curMoney", "1000000"}});
    Start();
    // Fatal checks, because the purchases below mean nothing unless the torn ones were completed
    // on loading.
    ASSERT_TRUE(StationAt(1).Object().ActiveSelf());
    ASSERT_TRUE(WagonAt(0).IsBuyed);

    // Level 3 buys the station at index 2. If the panel had started from the torn flag, it could
    // have bought index 1 again.
    engine.FindObject("StationPanel")->GetComponent<UpgradeContainerStation>()->Upgrade();
    EXPECT_EQ(game().curLvlStation, 3);
    EXPECT_TRUE(StationAt(2).IsBuyed);
    EXPECT_TRUE(StationAt(2).Object().ActiveSelf());

    // Level 3 brings the second wagon, at index 1, and leaves the third unbought.
    engine.FindObject("VagonPanel")->GetComponent<UpgradeContainerVagon>()->Upgrade();
    EXPECT_EQ(game().curLvlVagon, 3);
    EXPECT_TRUE(WagonAt(1).IsBuyed);
    EXPECT_FALSE(WagonAt(2).IsBuyed);
    EXPECT_EQ(train().countVagonsActive, 2);
}

TEST_F(SavedStateCheckTest, TheLargestBalanceLoadsAndSavesAsItself) {
    // The upper end of the accepted range: this text reads back as exactly the largest double, and
    // a slightly larger number such as 1E+309 is refused.
    engine.Prefs().SetString("curMoney", "1.7976931348623157E+308");
    Start();
    EXPECT_EQ(game().curMoney, std::numeric_limits<double>::max());
    // Saves through the quit, where the other tests of this class use the pause.
    engine.NotifyQuit();
    EXPECT_EQ(engine.Prefs().GetString("curMoney"), "1.7976931348623157E+308");
    EXPECT_EQ(SavedStateLines(LogLines()), std::vector<std::string>{});
}

// The parts of a line scene, built in the order a case names (the world controller always first).
enum class Part { Economy, Stations, Wagons, Train };

// Builds a world 1 line with three stations, three wagons and a train, adding the parts in the
// given order. The order must contain Train, since the train pointer is used after the loop
// without a test.
void BuildLine(platform::Engine& engine, const std::vector<Part>& order) {
    engine.CreateObject("World").AddComponent<WorldController>().CurrentIdWorld = 1;
    // Collected separately, because in some orders the train exists before its wagons and in
    // others after them.
    std::vector<Vagon*> wagons;
    TrainController* train = nullptr;
    for (const Part part : order) {
        switch (part) {
            case Part::Economy:
                engine.CreateObject("Game").AddComponent<GameController>();
                break;
            case Part::Stations: {
                auto& line = engine.CreateObject("Stations").AddComponent<StationsController>();
                for (int i = 1; i <= 3; ++i) {
                    auto& station =
                        engine.CreateObject("Station" + std::to_string(i), &line.Object()).AddComponent<Station>();
                    station.Id = std::to_string(i);
                    // The list order is what links a station to its index: id "1" goes to index 0,
                    // and the level rule counts along this list.
                    line.allStation.push_back(&station);
                }
                break;
            }
            case Part::Wagons:
                for (int i = 1; i <= 3; ++i) {
                    auto& wagon = engine.CreateObject("Wagon" + std::to_string(i)).AddComponent<Vagon>();
                    wagon.IdVagon = std::to_string(i);
                    // The connector is a child object of its own, so the test can see whether it
                    // is active for a bought wagon.
                    wagon.SelfConnector = &engine.CreateObject("Connector", &wagon.Object());
                    wagons.push_back(&wagon);
                }
                break;
            case Part::Train:
                train = &engine.CreateObject("Train").AddComponent<TrainController>();
                break;
        }
    }
    // Created calls wait for the end of the build, so the list is in place before anyone reads it.
    train->allVagons = wagons;
}

TEST_F(EngineFixture, TheCheckGivesTheSameResultWhateverTheOrderOfFirstFrames) {
    // The economy comes first in two orders and last in the other two, and the train comes both
    // before and after the wagons. When the economy is last, the stations and wagons are created
    // before the component that holds the levels.
    const std::vector<std::vector<Part>> orders = {
        {Part::Economy, Part::Stations, Part::Train, Part::Wagons},  // a world scene's own order
        {Part::Stations, Part::Train, Part::Wagons, Part::Economy},
        {Part::Economy, Part::Stations, Part::Wagons, Part::Train},
        {Part::Wagons, Part::Train, Part::Stations, Part::Economy},
    };
    // The wagon level 7 becomes 3, which buys wagons 1 and 2, so flag 2 changes to 1 and flag 3 to
    // 0. Station level 2 does the same to stations 2 and 3. The wagon messages must name the
    // corrected 3 and not the stored 7, even when the wagons are created first.
    const std::vector<std::string> lines = Sorted({
        "saved state: IsBuyedStation_21 holds 0, but curLvlStation_1 is 2; using 1",
        "saved state: IsBuyedStation_31 holds 1, but curLvlStation_1 is 2; using 0",
        "saved state: IsBuyedVagon_21 holds 0, but curLvlVagon_1 is 3; using 1",
        "saved state: IsBuyedVagon_31 holds 1, but curLvlVagon_1 is 3; using 0",
        "saved state: curLvlVagon_1 holds 7, above its maximum 3; using 3",
    });
    for (std::size_t o = 0; o < orders.size(); ++o) {
        SCOPED_TRACE("order " + std::to_string(o));
        engine.Prefs().DeleteAll();
        // IsBuyedVagon_11 already agrees with its level, so it has no line in the expected list.
        Put(engine.Prefs(), {{"curLvlStation_1", 2},
                             {"IsBuyedStation_21", 0},
                             {"IsBuyedStation_31", 1},
                             {"curLvlVagon_1", 7},
                             {"IsBuyedVagon_11", 1},
                             {"IsBuyedVagon_21", 0},
                             {"IsBuyedVagon_31", 1}});
        // A name of its own for each order keeps the registered scenes apart.
        const std::string scene = "Line" + std::to_string(o);
        // The builder keeps its own copy of the order, so it does not depend on the loop variable
        // when the scene is built later.
        engine.Scenes().Register(scene, [order = orders[o]](platform::Engine& e) { BuildLine(e, order); });
        platform::Log::ClearCapture();
        engine.Scenes().LoadSceneAsync(scene);
        // Loading is asynchronous, so the checks wait for this step, in which the scene is built
        // and the first frames run.
        Step();

        EXPECT_EQ(GameController::Instance->curLvlStation, 2);
        EXPECT_EQ(GameController::Instance->curLvlVagon, 3);
        const std::vector<Station*>& stations = StationsController::Instance->allStation;
        const std::vector<Vagon*>& wagons = TrainController::Instance->allVagons;
        // Level 2 covers indexes 0 and 1, so the stored 0 and 1 of stations 2 and 3 end up
        // swapped.
        EXPECT_EQ((std::array<bool, 3>{stations[0]->IsBuyed, stations[1]->IsBuyed, stations[2]->IsBuyed}),
                  (std::array<bool, 3>{true, true, false}));
        EXPECT_TRUE(stations[1]->Object().ActiveSelf());
        EXPECT_FALSE(stations[2]->Object().ActiveSelf());
        EXPECT_EQ((std::array<bool, 3>{wagons[0]->IsBuyed, wagons[1]->IsBuyed, wagons[2]->IsBuyed}),
                  (std::array<bool, 3>{true, true, false}));
        // The connector follows the corrected flag too: active for the second wagon and inactive
        // for the third.
        EXPECT_TRUE(wagons[1]->SelfConnector->ActiveSelf());
        EXPECT_FALSE(wagons[2]->SelfConnector->ActiveSelf());
        EXPECT_EQ(TrainController::Instance->countVagonsActive, 2);
        // The same sorted list for every order, so no order may add, drop or reword a correction.
        EXPECT_EQ(SavedStateLines(LogLines()), lines);
    }
}

}  // namespace
}  // namespace corvalen::testing

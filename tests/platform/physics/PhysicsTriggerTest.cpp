// Trigger entries: who hears of them and how often, fast colliders that must not jump over a trigger,
// colliders that take no part, and notifications that change the scene while entries are being delivered.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace corvalen::testing {
namespace {

using platform::BoxCollider;
using platform::Collider;
using platform::Component;
using platform::Physics;
using platform::Quaternion;
using platform::SceneObject;
using platform::SphereCollider;
using platform::Vector3;

// Writes "label<other" for every entry it hears of, other being the entering collider's object name.
class EntryRecorder : public Component {
public:
    EntryRecorder(std::string label, std::vector<std::string>& journal) : label_(std::move(label)), journal_(journal) {}

    std::function<void(Collider&)> onEntered;

protected:
    void OnTriggerEntered(Collider& other) override {
        journal_.push_back(label_ + "<" + other.Object().Name());
        if (onEntered) {
            onEntered(other);
        }
    }

private:
    std::string label_;
    std::vector<std::string>& journal_;
};

// Moves its object at a constant world velocity, in the per-frame update as the game's path followers do.
class Mover : public Component {
public:
    explicit Mover(Vector3 velocity) : velocity_(velocity) {}

protected:
    void OnFrame() override {
        Object().SetPosition(Object().Position() + velocity_ * GetEngine().GetTime().DeltaTime());
    }

private:
    Vector3 velocity_;
};

// Writes "name first frame" on its first frame, then does what it is asked to (hide its wagon, load a game).
class FirstFrameHook : public Component {
public:
    FirstFrameHook(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}

    std::function<void()> then;

protected:
    void OnFirstFrame() override {
        journal_.push_back(name_ + " first frame");
        if (then) {
            then();
        }
    }

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

class PhysicsTriggerTest : public EngineFixture {
protected:
    SceneObject& Box(const std::string& name, Vector3 position, Vector3 size = Vector3::One(), bool trigger = false,
                     SceneObject* parent = nullptr) {
        SceneObject& object = engine.CreateObject(name, parent);
        object.SetPosition(position);
        auto& collider = object.AddComponent<BoxCollider>();
        collider.size = size;
        collider.isTrigger = trigger;
        return object;
    }
    SceneObject& Trigger(const std::string& name, Vector3 position, Vector3 size = Vector3::One()) {
        return Box(name, position, size, true);
    }
    SceneObject& Sphere(const std::string& name, Vector3 position, float radius, bool trigger = false) {
        SceneObject& object = engine.CreateObject(name);
        object.SetPosition(position);
        auto& collider = object.AddComponent<SphereCollider>();
        collider.radius = radius;
        collider.isTrigger = trigger;
        return object;
    }
    EntryRecorder& Record(SceneObject& object, const std::string& label) {
        return object.AddComponent<EntryRecorder>(label, journal);
    }
    // The journal so far, emptied.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(journal);
        return taken;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(PhysicsTriggerTest, AnEntryReachesEveryEnabledComponentOfBothObjectsOncePerEntry) {
    SceneObject& station = Trigger("Station", {10, 0, 0}, {2, 2, 2});
    Record(station, "StationA");
    Record(station, "StationB");
    Record(station, "StationOff").SetEnabled(false);
    SceneObject& wagon = Box("Wagon", {0, 0, 0});
    Record(wagon, "WagonR");
    Step();
    EXPECT_TRUE(Take().empty());

    wagon.SetPosition({10.5f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"StationA<Wagon", "StationB<Wagon", "WagonR<Station"}));

    // Staying inside, even while moving about in there, is not a new entry.
    wagon.SetPosition({9.5f, 0, 0});
    StepFrames(5);
    EXPECT_TRUE(Take().empty());

    // Leaving reports nothing; coming back is a new entry.
    wagon.SetPosition({20, 0, 0});
    StepFrames(2);
    EXPECT_TRUE(Take().empty());
    wagon.SetPosition({11.5f, 0, 0});  // touching the station's far face counts as inside
    Step();
    EXPECT_EQ(Take(), (Lines{"StationA<Wagon", "StationB<Wagon", "WagonR<Station"}));
}

TEST_F(PhysicsTriggerTest, TheEnteringColliderCarriesItsObjectsTag) {
    SceneObject& station = Trigger("Station", {0, 0, 0}, {4, 2, 2});
    int fares = 0;
    Record(station, "Station").onEntered = [&fares](Collider& other) {
        if (other.Object().CompareTag("Vagon")) {
            ++fares;
        }
    };
    Box("Wagon", {0, 0, 0}).SetTag("Vagon");
    Box("Crate", {1, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Station<Wagon", "Station<Crate"}));
    EXPECT_EQ(fares, 1);
}

TEST_F(PhysicsTriggerTest, FastCollidersEnterEveryTriggerTheyPassThrough) {
    const float root = std::sqrt(0.5f);
    const Vector3 diagonal{root, 0, root};
    const Vector3 across{root, 0, -root};
    const Vector3 trigger{50, 0, 0};
    struct Case {
        const char* name;
        float step;
        bool sphere;  // the moving collider is a small sphere rather than a unit box
        bool turnedTrigger;  // the trigger is turned 45 degrees about the vertical
        bool triggerMoves;  // the trigger sweeps over a collider standing still
        Vector3 start;
        Vector3 velocity;
        int entries;
    };
    const Case cases[] = {
        {"box at 1/60 s", 1.0f / 60, false, false, false, {0, 0, 0}, {240, 0, 0}, 1},
        {"box at 1/3 s", 1.0f / 3, false, false, false, {0, 0, 0}, {240, 0, 0}, 1},
        {"small sphere at 1/3 s", 1.0f / 3, true, false, false, {0, 0, 0}, {240, 0, 0}, 1},
        {"turned trigger at 1/3 s", 1.0f / 3, false, true, false, {0, 0, 0}, {240, 0, 0}, 1},
        {"moving trigger at 1/3 s", 1.0f / 3, false, false, true, {0, 0, 0}, {240, 0, 0}, 1},
        {"diagonal through at 1/3 s", 1.0f / 3, false, false, false, trigger - diagonal * 40.0f, diagonal * 240.0f, 1},
        // Its box around the whole step covers the trigger, but the collider itself stays 3 units clear.
        {"diagonal past at 1/3 s", 1.0f / 3, false, false, false, trigger + across * 3.0f - diagonal * 40.0f,
         diagonal * 240.0f, 0},
        {"beside at 1/60 s", 1.0f / 60, false, false, false, {0, 0, 1.05f}, {240, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& station = c.triggerMoves ? Trigger("Station", c.start, {1, 1, 1}) : Trigger("Station", trigger);
        if (c.turnedTrigger) {
            station.SetRotation(Quaternion::Euler(0, 45, 0));
        }
        Record(station, "Station");
        SceneObject& wagon = c.sphere ? Sphere("Wagon", c.triggerMoves ? trigger : c.start, 0.25f)
                                      : Box("Wagon", c.triggerMoves ? trigger : c.start);
        (c.triggerMoves ? station : wagon).AddComponent<Mover>(c.velocity);
        StepFrames(static_cast<int>(std::ceil(0.75f / c.step)) + 1, c.step);
        const Lines expected(static_cast<std::size_t>(c.entries), "Station<Wagon");
        EXPECT_EQ(Take(), expected);
        engine.Destroy(station);
        engine.Destroy(wagon);
        Step();
        Take();
    }
}

TEST_F(PhysicsTriggerTest, ATrainOfThreeGivesThreeEntriesFrontFirst) {
    for (const float step : {1.0f / 60, 1.0f / 3}) {
        SCOPED_TRACE(step);
        SceneObject& station = Trigger("Station", {50, 0, 0}, {3, 3, 3});
        Record(station, "Station");
        SceneObject& train = engine.CreateObject("Train");
        for (int i = 0; i < 3; ++i) {
            SceneObject& wagon = Box("Wagon" + std::to_string(i + 1), {0, 0, 0}, {1.5f, 1, 1}, false, &train);
            wagon.SetLocalPosition({-2.0f * static_cast<float>(i), 0, 0});
        }
        train.AddComponent<Mover>(Vector3{240, 0, 0});
        // At 1/3 s all three pass the station within the first step.
        StepFrames(static_cast<int>(std::ceil(0.6f / step)) + 1, step);
        EXPECT_EQ(Take(), (Lines{"Station<Wagon1", "Station<Wagon2", "Station<Wagon3"}));
        engine.Destroy(station);
        engine.Destroy(train);
        Step();
    }
}

TEST_F(PhysicsTriggerTest, EntriesOfOneStepComeEarliestFirstThenInCreationOrder) {
    // Rows of wagons side by side run through one station in one long step. A row enters at one moment, so its
    // wagons are told apart by the order they were made in; the rows are made back to front and the wagons of a
    // row out of lane order, so neither order along the track nor across it gives the expected one by chance.
    Record(Trigger("Station", {20, 0, 0}, {1, 12, 1}), "Station");
    SceneObject& train = engine.CreateObject("Train");
    for (int row = 2; row >= 0; --row) {
        for (const char lane : {'C', 'A', 'B'}) {
            const float across = static_cast<float>(lane - 'B') * 3.0f;
            Box(std::string("Row") + std::to_string(row) + lane, {-3.0f * static_cast<float>(row), across, 0},
                {1, 1, 1}, false, &train);
        }
    }
    train.AddComponent<Mover>(Vector3{120, 0, 0});
    // Physics comes before the per-frame updates: the first step sees the colliders where they start, the second
    // sweeps the short move of the first frame, the third the 40 units of the long second frame.
    Step();
    Step(1.0f / 3);
    EXPECT_TRUE(Take().empty());
    Step();
    EXPECT_EQ(Take(), (Lines{"Station<Row0C", "Station<Row0A", "Station<Row0B", "Station<Row1C", "Station<Row1A",
                             "Station<Row1B", "Station<Row2C", "Station<Row2A", "Station<Row2B"}));
}

TEST_F(PhysicsTriggerTest, CollidersThatStoodStillSeeEveryChangeThatBringsThemTogether) {
    // A station under a platform and a wagon two levels under a train, three apart, stand still for a while;
    // then one thing changes their shapes in one step, from above them or on the colliders themselves.
    struct Parts {
        SceneObject* platform;
        SceneObject* train;
        SceneObject* car;
        SceneObject* wagon;
        SceneObject* holder;  // a root on the station, for the wagon to be moved under
        BoxCollider* stationBox;
        SphereCollider* stationSphere;
        BoxCollider* wagonBox;
    };
    struct Case {
        const char* name;
        std::function<void(Parts&)> change;
        Lines expected;
        bool sphereStation = false;
        Vector3 stationCenter = Vector3::Zero();
        Vector3 carAt = Vector3::Zero();  // local, under the train three beyond the station
        Vector3 wagonAt = Vector3::Zero();  // local, under the car
    };
    const Lines entered{"Station<Wagon"};
    const Case cases[] = {
        {"nothing changes", [](Parts&) {}, {}},
        {"the train, two above the wagon, moves it onto the station",
         [](Parts& p) {
             p.train->SetPosition(p.train->Position() - Vector3{3, 0, 0});
         },
         entered},
        {"the car between them turns the wagon onto the station",
         [](Parts& p) { p.car->SetLocalRotation(Quaternion::Euler(0, 90, 0)); }, entered, false, Vector3::Zero(),
         Vector3{-1.5f, 0, 1.5f}, Vector3{1.5f, 0, -1.5f}},
        {"the station's box grows over the wagon",
         [](Parts& p) {
             p.stationBox->size = {7, 1, 1};
         },
         entered},
        {"the wagon's box is carried over the station by its centre",
         [](Parts& p) {
             p.wagonBox->center = {-3, 0, 0};
         },
         entered},
        {"the sphere station's radius grows over the wagon", [](Parts& p) { p.stationSphere->radius = 3.0f; }, entered,
         true},
        {"the platform scales the station over the wagon",
         [](Parts& p) {
             p.platform->SetLocalScale({7, 1, 1});
         },
         entered},
        {"the platform turns the station's offset centre onto the wagon",
         [](Parts& p) { p.platform->SetLocalRotation(Quaternion::Euler(0, 90, 0)); }, entered, false, Vector3{0, 0, 3}},
        {"the wagon moves under a parent on the station", [](Parts& p) { p.wagon->SetParent(p.holder, false); },
         entered},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        x += 100.0f;  // far from every other case's colliders
        Parts p{};
        p.platform = &engine.CreateObject("Platform");
        p.platform->SetPosition({x, 0, 0});
        SceneObject& station = engine.CreateObject("Station", p.platform);
        if (c.sphereStation) {
            p.stationSphere = &station.AddComponent<SphereCollider>();
            p.stationSphere->radius = 0.5f;
            p.stationSphere->center = c.stationCenter;
            p.stationSphere->isTrigger = true;
        } else {
            p.stationBox = &station.AddComponent<BoxCollider>();
            p.stationBox->center = c.stationCenter;
            p.stationBox->isTrigger = true;
        }
        Record(station, "Station");
        p.train = &engine.CreateObject("Train");
        p.train->SetPosition({x + 3, 0, 0});
        p.car = &engine.CreateObject("Car", p.train);
        p.car->SetLocalPosition(c.carAt);
        p.wagon = &engine.CreateObject("Wagon", p.car);
        p.wagon->SetLocalPosition(c.wagonAt);
        p.wagonBox = &p.wagon->AddComponent<BoxCollider>();
        p.holder = &engine.CreateObject("Holder");
        p.holder->SetPosition({x, 0, 0});
        StepFrames(5);
        EXPECT_TRUE(Take().empty()) << c.name;
        c.change(p);
        Step();
        EXPECT_EQ(Take(), c.expected) << c.name;
        StepFrames(3);
        EXPECT_TRUE(Take().empty()) << c.name;
    }
}

TEST_F(PhysicsTriggerTest, ATurningTriggerSweepsOverWhatItPassesOnTheWay) {
    SceneObject& bar = Trigger("Bar", {0, 0, 0}, {4, 0.2f, 0.2f});
    Record(bar, "Bar");
    const float d = 1.5f * std::sqrt(0.5f);
    Sphere("Passed", {d, 0, -d}, 0.1f);  // a quarter turn about the vertical carries the bar's end over it
    Sphere("Behind", {d, 0, d}, 0.1f);
    Step();
    EXPECT_TRUE(Take().empty());
    bar.SetRotation(Quaternion::Euler(0, 90, 0));  // in one step
    Step();
    EXPECT_EQ(Take(), (Lines{"Bar<Passed"}));
}

TEST_F(PhysicsTriggerTest, DisabledInactiveAndPlainCollidersTakeNoPart) {
    SceneObject& station = Trigger("Station", {0, 0, 0}, {4, 4, 4});
    Record(station, "Station");

    // A disabled collider moving in is not seen; enabling it where it stands is an entry.
    SceneObject& hidden = Box("Hidden", {20, 0, 0});
    hidden.GetComponent<BoxCollider>()->SetEnabled(false);
    Step();
    hidden.SetPosition({0, 0, 0});
    StepFrames(2);
    EXPECT_TRUE(Take().empty());
    hidden.GetComponent<BoxCollider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"Station<Hidden"}));

    // Disabled while inside, then enabled again: the engine forgot the overlap, so that is a new entry.
    hidden.GetComponent<BoxCollider>()->SetEnabled(false);
    Step();
    hidden.GetComponent<BoxCollider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"Station<Hidden"}));

    // The same for an object switched off and on again, and one that starts switched off.
    hidden.SetActive(false);
    Step();
    hidden.SetActive(true);
    SceneObject& parked = Box("Parked", {1, 0, 0});
    parked.SetActive(false);
    Step();
    EXPECT_EQ(Take(), (Lines{"Station<Hidden"}));

    // Plain colliders overlapping one another, two colliders on one object, and a collider destroyed before
    // the step report nothing.
    Box("Crate", {10, 0, 0});
    Box("Barrel", {10.5f, 0, 0});
    SceneObject& both = Box("Both", {10, 5, 0});
    both.AddComponent<BoxCollider>().isTrigger = true;
    Record(both, "Both");
    SceneObject& doomed = Box("Doomed", {0, 1, 0});
    engine.Destroy(*doomed.GetComponent<BoxCollider>());
    Step();
    EXPECT_TRUE(Take().empty());

    // A disabled trigger sees nobody.
    station.GetComponent<BoxCollider>()->SetEnabled(false);
    Box("Late", {0, 0, 0});
    StepFrames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTriggerTest, NothingCollidesBeforeTheScenesFirstFramesAndWhatItStartsInIsEnteredOnceAfterThem) {
    // A scene that starts with a station over two wagons: one hides itself on its first frame, the other is
    // bought; the economy loads on its first frame and then makes one more wagon inside the station.
    SceneObject* hidden = nullptr;
    platform::Build(engine, [&] {
        Record(Trigger("Station", {0, 0, 0}, {4, 4, 4}), "Station");
        auto& economy = engine.CreateObject("Economy").AddComponent<FirstFrameHook>("Economy", journal);
        hidden = &Box("Hidden", {-1, 0, 0});
        hidden->AddComponent<FirstFrameHook>("Hidden", journal).then = [&] {
            hidden->GetComponent<BoxCollider>()->SetEnabled(false);
        };
        Box("Bought", {1, 0, 0}).AddComponent<FirstFrameHook>("Bought", journal);
        economy.then = [&] { Box("Late", {0, 1, 0}).AddComponent<FirstFrameHook>("Late", journal); };
    });
    Step();
    EXPECT_EQ(Take(), (Lines{"Economy first frame", "Hidden first frame", "Bought first frame", "Station<Bought"}));
    // Made during the first frames, the late wagon waits for its own.
    Step();
    EXPECT_EQ(Take(), (Lines{"Late first frame", "Station<Late"}));
    StepFrames(3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTriggerTest, TwoTriggersEachHearOfTheOther) {
    Record(Trigger("Left", {0, 0, 0}, {2, 2, 2}), "Left");
    Record(Sphere("Right", {1.5f, 0, 0}, 1.0f, true), "Right");
    StepFrames(3);
    EXPECT_EQ(Take(), (Lines{"Left<Right", "Right<Left"}));
}

TEST_F(PhysicsTriggerTest, EntriesAreDeliveredAfterTheStepSoNotificationsMayChangeTheScene) {
    // The station destroys whatever enters it: the second wagon's entry, found in the same step, still arrives;
    // the destroyed wagon's own components hear nothing more.
    SceneObject& station = Trigger("Station", {0, 0, 0}, {4, 4, 4});
    Record(station, "Station").onEntered = [this](Collider& other) { engine.Destroy(other.Object()); };
    Record(Box("Wagon1", {-1, 0, 0}), "Wagon1");
    Record(Box("Wagon2", {1, 0, 0}), "Wagon2");
    const std::size_t objects = engine.ObjectCount();
    Step();
    EXPECT_EQ(Take(), (Lines{"Station<Wagon1", "Station<Wagon2"}));
    EXPECT_EQ(engine.ObjectCount(), objects - 2);
    StepFrames(2);
    EXPECT_TRUE(Take().empty());

    // A gate that switches itself off on its first entry drops the entries still queued for it; switched on
    // again, it finds both wagons inside and they enter anew.
    SceneObject& gate = Trigger("Gate", {100, 0, 0}, {4, 4, 4});
    Record(gate, "Gate").onEntered = [&gate](Collider&) { gate.SetActive(false); };
    Box("Wagon3", {99, 0, 0});
    Box("Wagon4", {101, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Gate<Wagon3"}));
    gate.GetComponent<EntryRecorder>()->onEntered = nullptr;
    gate.SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"Gate<Wagon3", "Gate<Wagon4"}));
}

TEST_F(PhysicsTriggerTest, ShapesFollowTheirObjectsRotationAndScale) {
    struct Case {
        const char* name;
        bool sphere;
        Vector3 center;
        Vector3 size;  // box size, or (radius, -, -) for a sphere
        Vector3 euler;
        Vector3 scale;
        Vector3 probe;  // the probe's offset from the trigger object
        bool inside;
        Vector3 probeBox = Vector3::Zero();  // the probe's box size; none: a small sphere
        Quaternion probeRotation = Quaternion::Identity();
    };
    // Two bars whose edges cross, the pair tilted so that no world axis lies across both edges: only the
    // axis across the two edges tells them apart.
    const Quaternion tilt = Quaternion::Euler(0, 0, 30);
    const Quaternion bar = tilt * Quaternion::Euler(45, 0, 0);
    const Case cases[] = {
        {"long box turned to z, along its length", false, {}, {2, 1, 1}, {0, 90, 0}, {1, 1, 1}, {0, 0, 0.9f}, true},
        {"long box turned to z, across it", false, {}, {2, 1, 1}, {0, 90, 0}, {1, 1, 1}, {0.9f, 0, 0}, false},
        {"box turned 45, along its diagonal", false, {}, {1, 1, 1}, {0, 45, 0}, {1, 1, 1}, {0.6f, 0, 0}, true},
        {"box turned 45, in its bounds but off it",
         false,
         {},
         {1, 1, 1},
         {0, 45, 0},
         {1, 1, 1},
         {0.45f, 0, 0.45f},
         false},
        {"stretched box, inside", false, {}, {1, 1, 1}, {}, {4, 1, 1}, {1.9f, 0, 0}, true},
        {"stretched box, beyond", false, {}, {1, 1, 1}, {}, {4, 1, 1}, {2.2f, 0, 0}, false},
        {"offset centre turns with the object", false, {0, 0, 2}, {1, 1, 1}, {0, 90, 0}, {1, 1, 1}, {2, 0, 0}, true},
        {"offset centre, where it was before turning",
         false,
         {0, 0, 2},
         {1, 1, 1},
         {0, 90, 0},
         {1, 1, 1},
         {0, 0, 2},
         false},
        {"sphere takes its largest scale", true, {}, {0.5f, 0, 0}, {}, {1, 3, 1}, {0, 0, 1.4f}, true},
        {"sphere beyond its scaled radius", true, {}, {0.5f, 0, 0}, {}, {1, 3, 1}, {0, 0, 1.6f}, false},
        {"box turned 45, a box in its bounds but off it",
         false,
         {},
         {1, 1, 1},
         {0, 45, 0},
         {1, 1, 1},
         {0.45f, 0, 0.45f},
         false,
         {0.1f, 0.1f, 0.1f}},
        {"box turned 45, a box on its diagonal",
         false,
         {},
         {1, 1, 1},
         {0, 45, 0},
         {1, 1, 1},
         {0.6f, 0, 0},
         true,
         {0.1f, 0.1f, 0.1f}},
        {"edge over edge, apart",
         false,
         {},
         {1, 1, 4},
         {0, 0, 75},
         {1, 1, 1},
         tilt * Vector3{0, 2, 0},
         false,
         {4, 1, 1},
         bar},
        {"edge over edge, crossing",
         false,
         {},
         {1, 1, 4},
         {0, 0, 75},
         {1, 1, 1},
         tilt * Vector3{0, 1.3f, 0},
         true,
         {4, 1, 1},
         bar},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 100;
        SceneObject& station = engine.CreateObject("Station");
        station.SetPosition({x, 0, 0});
        station.SetRotation(Quaternion::Euler(c.euler));
        station.SetLocalScale(c.scale);
        if (c.sphere) {
            auto& sphere = station.AddComponent<SphereCollider>();
            sphere.center = c.center;
            sphere.radius = c.size.x;
            sphere.isTrigger = true;
        } else {
            auto& box = station.AddComponent<BoxCollider>();
            box.center = c.center;
            box.size = c.size;
            box.isTrigger = true;
        }
        Record(station, "Station");
        if (c.probeBox == Vector3::Zero()) {
            Sphere("Probe", Vector3{x, 0, 0} + c.probe, 0.05f);
        } else {
            Box("Probe", Vector3{x, 0, 0} + c.probe, c.probeBox).SetRotation(c.probeRotation);
        }
        Step();
        EXPECT_EQ(Take().size(), c.inside ? 1u : 0u);
    }

    // A parent's turn and scale reach the box too.
    SceneObject& parent = engine.CreateObject("Parent");
    parent.SetPosition({-100, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    SceneObject& child = Box("Child", {-100, 0, 0}, {2, 1, 1}, true, &parent);
    Record(child, "Child");
    Sphere("Probe", {-100, 0, 1.9f}, 0.05f);
    Sphere("Outside", {-101.2f, 0, 0}, 0.05f);
    Step();
    EXPECT_EQ(Take(), (Lines{"Child<Probe"}));
}

TEST_F(PhysicsTriggerTest, WorldBoundsHoldTheTurnedShape) {
    SceneObject& box = Box("Box", {5, 0, 0}, {2, 1, 1});
    box.SetRotation(Quaternion::Euler(0, 90, 0));
    const platform::Bounds bounds = box.GetComponent<BoxCollider>()->WorldBounds();
    EXPECT_NEAR(bounds.center.x, 5.0f, 1e-5f);
    EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.extents.z, 1.0f, 1e-5f);

    SceneObject& ball = Sphere("Ball", {0, 3, 0}, 0.5f);
    ball.SetLocalScale({1, 1, -2});
    const platform::Bounds round = ball.GetComponent<SphereCollider>()->WorldBounds();
    EXPECT_EQ(round.center, (Vector3{0, 3, 0}));
    EXPECT_EQ(round.extents, (Vector3{1, 1, 1}));
    EXPECT_EQ(Physics::Of(engine).ColliderCount(), 2u);
}

}  // namespace
}  // namespace corvalen::testing

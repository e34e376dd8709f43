// The component lifecycle as the engine promises it: created, enabled, first frame, per frame, disabled,
// destroyed, and the application notifications, in creation order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"
#include "support/LifecycleRecorder.h"

namespace corvalen::testing {
namespace {

using platform::Engine;
using platform::SceneObject;

// Checks the exact order of lifecycle calls against hand-written lists. Recorders attached through
// Add write "label:call" entries into the journal inherited from the fixture, and their onCreated
// and onFrame hooks let a test act in the middle of a call. Tests build objects, often clear the
// journal to drop the setup calls, then step the engine or change what is active and compare what
// was written. Within a step, first-frame calls come before per-frame ones and requested
// destruction comes last. Since whole lists are compared, an extra or misplaced call fails just
// like a missing one.
class EngineLifecycleTest : public EngineFixture {
protected:
    LifecycleRecorder& Add(SceneObject& object, const std::string& label) {
        return object.AddComponent<LifecycleRecorder>(label, journal);
    }

    std::vector<std::string> Calls(const std::string& call) const {
        std::vector<std::string> found;
        for (const auto& entry : journal) {
            if (entry.size() > call.size() && entry.compare(entry.size() - call.size(), call.size(), call) == 0) {
                found.push_back(entry);
            }
        }
        return found;
    }

    std::size_t IndexOf(const std::string& entry) const {
        return static_cast<std::size_t>(std::find(journal.begin(), journal.end(), entry) - journal.begin());
    }
};

TEST_F(EngineLifecycleTest, SceneBuildRunsEveryCreatedCallBeforeAnyFirstFrame) {
    engine.Scenes().Register("Lifecycle", [this](Engine& e) {
        SceneObject& world = e.CreateObject("World");
        LifecycleRecorder& first = Add(world, "world");
        SceneObject& station = e.CreateObject("Station");
        Add(station, "station");
        SceneObject& hidden = e.CreateObject("Hidden", &station);
        Add(hidden, "hidden");
        hidden.SetActive(false);  // made inactive before its component was ever created
        // Fields set after AddComponent are visible in the created call.
        first.onCreated = [this] { journal.push_back("world saw its fields"); };
    });
    engine.Scenes().LoadSceneAsync("Lifecycle");
    Step();

    // World and station are each created and enabled in one go, but only once the build function
    // has got past its last line; otherwise the hook set there would come too late for
    // world:created. The hidden recorder writes nothing, not even its created call.
    const std::vector<std::string> expected = {"world:created",   "world saw its fields", "world:enabled",
                                               "station:created", "station:enabled",      "world:first",
                                               "station:first",   "world:frame",          "station:frame"};
    EXPECT_EQ(journal, expected);

    journal.clear();
    engine.FindObject("Station")->Find("Hidden")->SetActive(true);
    // Both calls happen inside SetActive, with no step in between; only the first frame has to
    // wait for one.
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden:created", "hidden:enabled"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden:first", "world:frame", "station:frame", "hidden:frame"}));
}

TEST_F(EngineLifecycleTest, ComponentAddedOutsideABuildIsCreatedAtOnceAndStartsNextFrame) {
    SceneObject& object = engine.CreateObject("Spawner");
    LifecycleRecorder& spawner = Add(object, "spawner");
    EXPECT_EQ(journal, (std::vector<std::string>{"spawner:created", "spawner:enabled"}));

    // A component made during another's per-frame update has its first frame in the next frame.
    bool spawned = false;
    spawner.onFrame = [&] {
        // The hook runs again in the second step. Without the flag it would make another child
        // there and add its created and enabled calls to the journal.
        if (!spawned) {
            spawned = true;
            Add(engine.CreateObject("Child"), "child");
        }
    };
    journal.clear();
    Step();
    // The recorder writes its own entry before running the hook, so the child's calls follow
    // spawner:frame. Created and enabled come at once even in the middle of an update.
    EXPECT_EQ(journal, (std::vector<std::string>{"spawner:first", "spawner:frame", "child:created", "child:enabled"}));
    journal.clear();
    Step();
    // The child is newer than the spawner, yet child:first leads, because the first-frame calls of
    // a step precede its updates. In the updates themselves creation order holds again.
    EXPECT_EQ(journal, (std::vector<std::string>{"child:first", "spawner:frame", "child:frame"}));
}

TEST_F(EngineLifecycleTest, ComponentsWithoutPerFrameWorkLeaveTheFramePhasesAndTheOthersKeepTheirOrder) {
    // Plain components (no OnFrame of their own) between recorders, some on an object shown only later.
    SceneObject& shown = engine.CreateObject("Shown");
    SceneObject& later = engine.CreateObject("Later");
    later.SetActive(false);
    Add(shown, "a");
    // Even i goes to the shown object and odd i to the hidden one, twenty plain components each.
    // With the recorders that makes 22 on shown (a, c) and 21 on later (b).
    for (int i = 0; i < 40; ++i) {
        (i % 2 == 0 ? shown : later).AddComponent<platform::Component>();
    }
    Add(later, "b");
    Add(shown, "c");
    // Later counts are compared with this one. Of the 43 components added above, 23 are still
    // listed after the first step (a, c and the 21 hidden ones) and 3 after the hidden object has
    // been shown and stepped (a, b, c).
    const std::size_t before = engine.UpdatedCount();
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:first", "c:first", "a:frame", "c:frame"}));
    // The shown plain components were called once and are visited no more; the hidden object's components are not
    // visited at all until it is shown, and then they are back, in creation order.
    EXPECT_EQ(engine.UpdatedCount(), before - 20);
    // Zero although 21 hidden components have not started: they count as unstarted only once their
    // object is shown.
    EXPECT_EQ(engine.UnstartedCount(), 0u);

    journal.clear();
    later.SetActive(true);
    EXPECT_EQ(engine.UnstartedCount(), 21u);  // twenty plain ones and "b"
    Step();
    // The recorder b was shown long after c had started, but it updates between a and c, because
    // its place comes from when it was added, not from when it became active.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"b:created", "b:enabled", "b:first", "a:frame", "b:frame", "c:frame"}));
    EXPECT_EQ(engine.UnstartedCount(), 0u);
    EXPECT_EQ(engine.UpdatedCount(), before - 40);

    // Destroyed components leave both lists; the survivors still run in creation order.
    engine.Destroy(*shown.GetComponent<LifecycleRecorder>());
    // The first step carries out the destruction and writes the last calls of "a"; clearing
    // afterwards leaves only the next frame to compare.
    Step();
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"b:frame", "c:frame"}));

    // Hidden objects shown in the opposite order still start in the order their components were made.
    SceneObject& first = engine.CreateObject("First");
    SceneObject& second = engine.CreateObject("Second");
    first.SetActive(false);
    second.SetActive(false);
    Add(first, "x");
    Add(second, "y");
    Step();
    journal.clear();
    second.SetActive(true);
    first.SetActive(true);
    Step();
    // Two orders meet here: created and enabled follow the SetActive calls, y then x, while first
    // frames and updates follow the order of adding, x then y.
    EXPECT_EQ(journal, (std::vector<std::string>{"y:created", "y:enabled", "x:created", "x:enabled", "x:first",
                                                 "y:first", "b:frame", "c:frame", "x:frame", "y:frame"}));
}

TEST_F(EngineLifecycleTest, DisabledComponentIsCreatedButWaitsForItsFirstFrameUntilEnabled) {
    SceneObject& object = engine.CreateObject("Object");
    // Inside Build the component can be disabled before its enabled call is due. Added directly,
    // it would be created and enabled at once and then disabled, leaving three entries instead of
    // one.
    platform::Build(engine, [&] { Add(object, "c").SetEnabled(false); });
    EXPECT_EQ(journal, (std::vector<std::string>{"c:created"}));
    StepFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:created"}));

    object.GetComponent<LifecycleRecorder>()->SetEnabled(true);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"c:created", "c:enabled", "c:first", "c:frame"}));
}

TEST_F(EngineLifecycleTest, DeactivatingAParentDisablesEverythingUnderItAndStopsUpdates) {
    SceneObject& parent = engine.CreateObject("Parent");
    SceneObject& child = engine.CreateObject("Child", &parent);
    Add(parent, "parent");
    Add(child, "child");
    Step();
    journal.clear();

    parent.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"parent:disabled", "child:disabled"}));
    // The child's own flag is untouched; only the state derived from its parents changes. That is
    // why reactivating the parent alone brings the child back.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    journal.clear();
    Step();
    EXPECT_TRUE(journal.empty());

    parent.SetActive(true);
    Step();
    // Neither created nor first appears again: both happen once in a component's life, while
    // enabled comes with each reactivation.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent:enabled", "child:enabled", "parent:frame", "child:frame"}));
}

TEST_F(EngineLifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
    SceneObject& doomed = engine.CreateObject("Doomed");
    SceneObject& under = engine.CreateObject("Under", &doomed);
    Add(doomed, "doomed");
    Add(under, "under");
    SceneObject& killer = engine.CreateObject("Killer");
    LifecycleRecorder& killerComponent = Add(killer, "killer");
    Step();

    // Requested during the per-frame phase: the later components of this frame skip the doomed ones,
    // and the destroyed calls come after every update of the frame.
    killerComponent.onFrame = [&] {
        engine.Destroy(doomed);
        journal.push_back("requested");
    };
    journal.clear();
    const std::size_t before = engine.ObjectCount();
    Step();
    // The killer was added last, so both doomed recorders have already had their update when the
    // request comes. At the end of the frame each one gets disabled and destroyed as a pair, the
    // parent's before the child's, and the single request removes two objects.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"doomed:frame", "under:frame", "killer:frame", "requested", "doomed:disabled",
                                        "doomed:destroyed", "under:disabled", "under:destroyed"}));
    EXPECT_EQ(engine.ObjectCount(), before - 2);
    EXPECT_EQ(engine.FindObject("Doomed"), nullptr);
}

TEST_F(EngineLifecycleTest, DestroyingOneComponentLeavesItsObject) {
    SceneObject& object = engine.CreateObject("Object");
    LifecycleRecorder& a = Add(object, "a");
    Add(object, "b");
    Step();
    journal.clear();

    engine.Destroy(a);
    // The mark is set at once, which is why "a" gets no update in the coming step. Read it before
    // that step: afterwards the component is gone and the reference must not be used.
    EXPECT_TRUE(a.IsDestroyed());
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"b:frame", "a:disabled", "a:destroyed"}));
    // Stops the test on a wrong count, since the next line dereferences the lookup's result.
    ASSERT_EQ(object.Components().size(), 1u);
    EXPECT_EQ(object.GetComponent<LifecycleRecorder>()->Label(), "b");
}

TEST_F(EngineLifecycleTest, ApplicationNotificationsReachEveryCreatedComponentInCreationOrder) {
    SceneObject& first = engine.CreateObject("First");
    Add(first, "first");
    SceneObject& inactive = engine.CreateObject("Inactive");
    Add(inactive, "inactive");
    SceneObject& never = engine.CreateObject("Never");
    never.SetActive(false);
    Add(never, "never");  // never active, so never created
    // Deactivated only after its recorder was created, so it still hears every notification; being
    // inactive does not matter, never having been created does.
    inactive.SetActive(false);
    journal.clear();

    engine.NotifyFocus(false);
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    engine.NotifyFocus(true);
    engine.NotifyQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"first:blur", "inactive:blur", "first:pause", "inactive:pause",
                                                 "first:resume", "inactive:resume", "first:focus", "inactive:focus",
                                                 "first:quit", "inactive:quit"}));
}

TEST_F(EngineLifecycleTest, EngineTeardownDestroysEveryComponent) {
    // Declared outside the block so that it outlives the local engine, whose destructor still
    // makes the recorder write into it.
    std::vector<std::string> outer;
    {
        Engine local;
        SceneObject& object = local.CreateObject("Object");
        object.AddComponent<LifecycleRecorder>("c", outer);
        local.Step(Frame);
    }
    EXPECT_EQ(outer.back(), "c:destroyed");
}

}  // namespace
}  // namespace corvalen::testing

// Scene loading and unloading: asynchronous, replacing every loaded scene, old components destroyed first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/LifecycleRecorder.h"

namespace corvalen::testing {
namespace {

using platform::Engine;

// Drives the scene manager one frame at a time and checks when loads, unloads and restarts take
// effect. SetUp registers three builders, each making one root object whose recorder writes its
// lifecycle calls into the shared journal, so tests can compare exact call orders. Asking for a
// registered scene to be loaded or unloaded returns a handle at once and leaves the work to a
// later Step, so a test asks, steps, and then reads the handle, the loaded names and the journal.
// Where the whole journal is compared, it is cleared first to drop the calls made while setting
// up.
class SceneManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        for (const std::string name : {"Main", "Main_2", "Loader"}) {
            // The name is captured by copy because the builder runs on a later frame, when this
            // loop is over. Main's object is called "Main root", which the lookups below rely on.
            engine.Scenes().Register(name, [this, name](Engine& e) {
                e.CreateObject(name + " root").AddComponent<LifecycleRecorder>(name, journal);
            });
        }
    }
};

TEST_F(SceneManagerTest, LoadCompletesOnALaterFrameAndDestroysTheOldSceneFirst) {
    auto first = engine.Scenes().LoadSceneAsync("Main");
    EXPECT_FALSE(first->IsDone());
    Step();
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{"Main"}));
    journal.clear();

    auto second = engine.Scenes().LoadSceneAsync("Main_2");
    EXPECT_FALSE(second->IsDone());
    // Asking alone changes nothing: Main stays loaded until the Step that swaps the two.
    EXPECT_TRUE(engine.Scenes().IsLoaded("Main"));
    Step();
    EXPECT_TRUE(second->IsDone());
    // The new root gets its first and frame calls in the same Step that builds it, after the old
    // root is gone.
    EXPECT_EQ(journal, (std::vector<std::string>{"Main:disabled", "Main:destroyed", "Main_2:created", "Main_2:enabled",
                                                 "Main_2:first", "Main_2:frame"}));
    EXPECT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{"Main_2"}));
    EXPECT_EQ(engine.FindObject("Main root"), nullptr);
    EXPECT_NE(engine.FindObject("Main_2 root"), nullptr);
}

TEST_F(SceneManagerTest, ALoadReplacesObjectsMadeOutsideAnyScene) {
    engine.CreateObject("Loose").AddComponent<LifecycleRecorder>("loose", journal);
    engine.Scenes().LoadSceneAsync("Main");
    Step();
    EXPECT_EQ(engine.FindObject("Loose"), nullptr);
    EXPECT_EQ(journal.front(), "loose:created");
    // Main's own calls from the same Step are in the journal too, so this entry is searched for
    // rather than expected last.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "loose:destroyed"), journal.end());
}

TEST_F(SceneManagerTest, UnloadingASceneThatIsNotLoadedDoesNothing) {
    engine.Scenes().LoadSceneAsync("Main");
    Step();
    journal.clear();
    // Loader is registered but not loaded. The handle still needs a Step to be done, like that of
    // a real unload.
    auto unload = engine.Scenes().UnloadSceneAsync("Loader");
    EXPECT_FALSE(unload->IsDone());
    Step();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_TRUE(unload->DidNothing());
    EXPECT_EQ(journal, (std::vector<std::string>{"Main:frame"}));

    auto unloadMain = engine.Scenes().UnloadSceneAsync("Main");
    Step();
    EXPECT_FALSE(unloadMain->DidNothing());
    EXPECT_TRUE(engine.Scenes().LoadedNames().empty());
    EXPECT_EQ(journal.back(), "Main:destroyed");
}

TEST_F(SceneManagerTest, AnUnknownSceneIsLoggedAndChangesNothing) {
    engine.Scenes().LoadSceneAsync("Main");
    Step();
    auto bad = engine.Scenes().LoadSceneAsync("Nowhere");
    // An unregistered name is settled at once, before any Step.
    EXPECT_TRUE(bad->DidNothing());
    Step();
    EXPECT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{"Main"}));
    ASSERT_FALSE(LogLines().empty());
    EXPECT_NE(LogLines().back().find("Nowhere"), std::string::npos);
}

TEST_F(SceneManagerTest, ASceneAskedForDuringALoadComesOneFrameLater) {
    engine.Scenes().Register("Bootstrap", [this](Engine& e) {
        auto& loader = e.CreateObject("Bootstrap").AddComponent<LifecycleRecorder>("boot", journal);
        // This runs while Bootstrap's own load is being carried out, so Main has to wait for the
        // next Step; the first Step must end with Bootstrap alone loaded.
        loader.onCreated = [&e] { e.Scenes().LoadSceneAsync("Main"); };
    });
    engine.Scenes().LoadSceneAsync("Bootstrap");
    Step();
    EXPECT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{"Bootstrap"}));
    Step();
    EXPECT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{"Main"}));
}

TEST_F(SceneManagerTest, ARestartCutsTheOldSceneOffAtOnceWhetherAskedInAFrameOrBetweenTwo) {
    for (const bool inAFrame : {true, false}) {
        SCOPED_TRACE(inAFrame ? "asked in a frame" : "asked between frames");
        engine.Scenes().LoadSceneAsync("Main");
        Step();
        engine.CreateObject("Loose").AddComponent<LifecycleRecorder>("loose", journal);
        auto& main = *engine.FindObject("Main root")->GetComponent<LifecycleRecorder>();
        platform::Event announced;
        // The subscription is tied to the component, so cutting the component off must silence it
        // as well.
        announced.Subscribe(main, [this] { journal.push_back("Main:heard"); });
        journal.clear();
        // Whatever reaches the old scene once the restart is asked for.
        const auto restartThenTryItsComponents = [this, &announced] {
            engine.Scenes().RestartWithSceneAsync("Loader");
            journal.push_back("restart asked");
            // No Step lies between the request and these three calls, so their silence shows that
            // the cut comes with the request, not with the destruction.
            engine.NotifyPause(true);
            engine.NotifyQuit();
            announced.Raise();
        };
        if (inAFrame) {
            main.onFrame = restartThenTryItsComponents;
            Step();
        } else {
            restartThenTryItsComponents();
        }
        Step();
        // No pause, quit or event for the old scene's components: only their disabled and destroyed calls, at the
        // end of the frame (or as the next one begins), and then the new scene.
        std::vector<std::string> expected = {"restart asked",  "Main:disabled",   "Main:destroyed",
                                             "loose:disabled", "loose:destroyed", "Loader:created",
                                             "Loader:enabled", "Loader:first",    "Loader:frame"};
        // Asked in a frame, the restart comes from Main's frame call. The loose object has had its
        // first call by then but never gets its frame call.
        if (inAFrame) {
            expected.insert(expected.begin(), {"loose:first", "Main:frame"});
        }
        EXPECT_EQ(journal, expected);
        EXPECT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{"Loader"}));
        EXPECT_EQ(engine.FindObject("Loose"), nullptr);
    }
}

TEST_F(SceneManagerTest, ARestartWithAnUnknownSceneChangesNothing) {
    engine.Scenes().LoadSceneAsync("Main");
    Step();
    journal.clear();
    EXPECT_TRUE(engine.Scenes().RestartWithSceneAsync("Nowhere")->DidNothing());
    // The quit call still reaches Main, so a refused restart has cut nothing off.
    engine.NotifyQuit();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Main:quit", "Main:frame"}));
    EXPECT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{"Main"}));
}

}  // namespace
}  // namespace corvalen::testing

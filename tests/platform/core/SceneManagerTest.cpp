// Scene loading and unloading: asynchronous, replacing every loaded scene, old components destroyed first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/LifecycleRecorder.h"

namespace corvalen::testing {
namespace {

using platform::Engine;

// Steps the engine frame by frame and checks what load and unload requests have done by then.
// SetUp registers three scenes, each of which builds one root object with a recorder, so the order
// of teardown and building can be read from the shared journal. A request for a registered scene
// takes effect in a later Step, so the tests keep the returned operation, step, and then look at
// its flags, the loaded names and the journal.
class SceneManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        for (const std::string name : {"Main", "Main_2", "Loader"}) {
            // The builder runs when the scene is loaded, long after this loop, so name is captured
            // by value; a reference to it would dangle.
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
    // Drops the entries of the first load, so the comparison below covers the replacement alone.
    journal.clear();

    auto second = engine.Scenes().LoadSceneAsync("Main_2");
    EXPECT_FALSE(second->IsDone());
    EXPECT_TRUE(engine.Scenes().IsLoaded("Main"));
    Step();
    EXPECT_TRUE(second->IsDone());
    // One Step holds the whole exchange: the old scene's teardown, the new scene's creation, and
    // the new component's first frame.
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
    EXPECT_NE(std::find(journal.begin(), journal.end(), "loose:destroyed"), journal.end());
}

TEST_F(SceneManagerTest, UnloadingASceneThatIsNotLoadedDoesNothing) {
    engine.Scenes().LoadSceneAsync("Main");
    Step();
    journal.clear();
    auto unload = engine.Scenes().UnloadSceneAsync("Loader");
    EXPECT_FALSE(unload->IsDone());
    Step();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_TRUE(unload->DidNothing());
    // Just the ordinary frame call of the scene that is still loaded; the empty unload disabled
    // and destroyed nothing.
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
    // Already true before any Step, as there is no scene to wait for.
    EXPECT_TRUE(bad->DidNothing());
    Step();
    EXPECT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{"Main"}));
    ASSERT_FALSE(LogLines().empty());
    EXPECT_NE(LogLines().back().find("Nowhere"), std::string::npos);
}

TEST_F(SceneManagerTest, ASceneAskedForDuringALoadComesOneFrameLater) {
    engine.Scenes().Register("Bootstrap", [this](Engine& e) {
        auto& loader = e.CreateObject("Bootstrap").AddComponent<LifecycleRecorder>("boot", journal);
        // This request is made while the load of Bootstrap is still being carried out, so it must
        // be queued for the next Step.
        loader.onCreated = [&e] { e.Scenes().LoadSceneAsync("Main"); };
    });
    engine.Scenes().LoadSceneAsync("Bootstrap");
    Step();
    EXPECT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{"Bootstrap"}));
    Step();
    EXPECT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{"Main"}));
}

}  // namespace
}  // namespace corvalen::testing

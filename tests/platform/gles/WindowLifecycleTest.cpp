// A desktop window's focus, minimise and restore, told to the game in the order a phone tells it, never twice.
// A recording component writes down every notification the game would receive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gles/WindowLifecycle.h"
#include "support/EngineFixture.h"
#include "support/LifecycleRecorder.h"

namespace corvalen::testing {
namespace {

class WindowLifecycleTest : public EngineFixture {
protected:
    WindowLifecycleTest() {
        engine.CreateObject("Game").AddComponent<LifecycleRecorder>("game", journal);
        journal.clear();
    }

    platform::WindowLifecycle window{engine};
};

TEST_F(WindowLifecycleTest, MinimisingAndRestoringGoesThroughAPhonesOrder) {
    window.FocusLost();
    window.Minimized();
    window.Restored();
    window.FocusGained();
    EXPECT_EQ(journal, (std::vector<std::string>{"game:blur", "game:pause", "game:resume", "game:focus"}));
}

TEST_F(WindowLifecycleTest, AFocusThatComesBackWhileMinimisedWaitsForTheRestore) {
    window.Minimized();  // no focus-lost first: the game still loses focus before it pauses
    window.FocusGained();
    EXPECT_EQ(journal, (std::vector<std::string>{"game:blur", "game:pause"}));
    window.Restored();
    EXPECT_EQ(journal, (std::vector<std::string>{"game:blur", "game:pause", "game:resume", "game:focus"}));
}

TEST_F(WindowLifecycleTest, ARestoreWithoutFocusResumesWithoutFocus) {
    window.FocusLost();
    window.Minimized();
    window.FocusLost();
    window.Restored();
    EXPECT_EQ(journal, (std::vector<std::string>{"game:blur", "game:pause", "game:resume"}));
    EXPECT_FALSE(window.Focused());
    window.FocusGained();
    EXPECT_EQ(journal.back(), "game:focus");
    EXPECT_TRUE(window.Focused());
}

TEST_F(WindowLifecycleTest, RepeatedAndUnmatchedEventsSayNothing) {
    window.FocusGained();  // the window's first focus: the game started focused
    window.Restored();  // shown, or un-maximised, while not minimised
    EXPECT_TRUE(journal.empty());
    window.FocusLost();
    window.FocusLost();
    window.Minimized();
    window.Minimized();
    EXPECT_EQ(journal, (std::vector<std::string>{"game:blur", "game:pause"}));
    EXPECT_TRUE(window.Paused());
}

}  // namespace
}  // namespace corvalen::testing

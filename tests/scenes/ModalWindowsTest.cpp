// The real world scene's windows are modal: while one is open its backdrop is drawn over every control of the
// display and takes every touch aimed at one, side buttons included, and only one window is open at a time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/GameController.h"
#include "interface/UiController.h"
#include "interface/Window.h"
#include "interface/WindowsController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneCatalog.h"
#include "support/EngineFixture.h"

namespace corvalen::testing {
namespace {

using platform::SceneObject;
using platform::UiSystem;

// Each test gets its own engine with the Main scene already running. The helpers look elements up
// by object name, so renaming a button, a window or the Hud canvas in the scene means changing the
// names here too.
class ModalWindowsTest : public EngineFixture {
protected:
    ModalWindowsTest() {
        SceneCatalog::RegisterAll(engine);
        engine.Scenes().LoadSceneAsync("Main");
        // The scene is asked for by name and needs frames to come up; the tests read
        // WindowsController::Instance and element positions straight away, so these frames must
        // pass first.
        StepFrames(3);
    }

    UiSystem& Ui() { return UiSystem::Of(engine); }

    // Taps through the real input path: down and up go in separate frames, at the point where the
    // element stood before the tap. The touch is aimed at a place, not an object, so whatever lies
    // on top receives it. A failed assert leaves only this helper; the calling test goes on.
    void Press(const char* name) {
        const auto centre = Ui().ScreenCentreOf(name);
        ASSERT_TRUE(centre.has_value()) << name;
        input().QueueTouchDown(0, *centre);
        Step();
        input().QueueTouchUp(0, *centre);
        Step();
    }

    // Every shown button of the display's canvas (the one holding the upgrade panels).
    std::vector<SceneObject*> DisplayButtons() {
        std::vector<SceneObject*> buttons;
        for (platform::Button* button : engine.FindComponents<platform::Button>()) {
            SceneObject& object = button->Object();
            const platform::Canvas* canvas = platform::UiRect::LayoutOf(object).canvas;
            if (canvas != nullptr && canvas->Object().Name() == "Hud" && platform::UiRect::IsShown(object)) {
                buttons.push_back(&object);
            }
        }
        return buttons;
    }

    std::vector<std::string> OpenWindows() {
        std::vector<std::string> open;
        for (const Window* window : engine.FindComponents<Window>()) {
            // A closed window stays in the scene with its scale at 0, so scale tells open from
            // closed. A window still shrinking counts as open, which is why callers let 0.6 s pass
            // before asking.
            if (window->Object().LocalScale().x != 0.0f) {
                open.push_back(window->Object().Name());
            }
        }
        return open;
    }

    // Every control of the display is covered by the window (its face or one of its own controls) or its backdrop,
    // and the backdrop is drawn after all of them.
    void ExpectEverythingCoveredBy(const std::string& window, const std::string& backdrop) {
        const std::vector<SceneObject*> buttons = DisplayButtons();
        // Without this floor an empty list would skip the loop and pass with nothing checked.
        ASSERT_GE(buttons.size(), 10u);  // four panels, two worlds, camera, settings, time travel, doubled speed
        for (SceneObject* button : buttons) {
            const SceneObject* cover = Ui().CoverOf(*button);
            ASSERT_NE(cover, nullptr) << button->Name() << " can still be pressed under " << backdrop;
            const SceneObject* owner = cover;
            // Climbs from the covering object until it meets the window or the root. A cover that
            // is the window's own face stops at once; one outside the window ends at the root and
            // then has to be the backdrop itself.
            while (owner->Parent() != nullptr && owner->Name() != window) {
                owner = owner->Parent();
            }
            EXPECT_TRUE(cover->Name() == backdrop || owner->Name() == window)
                << button->Name() << ": " << cover->Name();
        }
        const auto items = Ui().DrawList();
        std::size_t lastDisplay = 0;
        // One past the last index means not found: with 40 items it stays 40 and the ASSERT_LT
        // below fails.
        std::size_t backdropAt = items.size();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const platform::Canvas* canvas = platform::UiRect::LayoutOf(*items[i].object).canvas;
            if (canvas->Object().Name() == "Hud") {
                lastDisplay = i;
            }
            if (items[i].object->Name() == backdrop) {
                backdropAt = i;
            }
        }
        ASSERT_LT(backdropAt, items.size()) << backdrop << " is not drawn";
        // A higher index is drawn later. With the last Hud item at 29, a backdrop at 30 passes and
        // one at 12 fails. A backdrop placed on the Hud canvas would fail as well, since it would
        // count towards lastDisplay itself.
        EXPECT_GT(backdropAt, lastDisplay) << "a control of the display is drawn over " << backdrop;
    }
};

// The baseline for the next test: CoverOf gives null for every button here, so a cover found there
// comes from opening the window.
TEST_F(ModalWindowsTest, WithNoWindowOpenEveryControlOfTheDisplayCanBeReached) {
    const std::vector<SceneObject*> buttons = DisplayButtons();
    ASSERT_GE(buttons.size(), 10u);
    for (SceneObject* button : buttons) {
        EXPECT_EQ(Ui().CoverOf(*button), nullptr) << button->Name();
    }
}

TEST_F(ModalWindowsTest, EachWindowsBackdropCoversEveryControlOfTheDisplay) {
    struct Case {
        const char* window;
        const char* backdrop;
        std::function<void()> open;
        std::function<void()> close;
    };
    WindowsController& windows = *WindowsController::Instance;
    const std::vector<Case> cases = {
        {"TimeTravelWindow", "PopupBackdrop", [&] { Press("TimeTravelButton"); }, [&] { Press("TimeTravelClose"); }},
        {"SpeedX2Window", "PopupBackdrop", [&] { Press("SpeedX2Button"); }, [&] { Press("SpeedX2Close"); }},
        {"OfflineEarnWindow", "PopupBackdrop", [&] { windows.OfflineEarnWindow->OpenWindow(); },
         [&] { windows.OfflineEarnWindow->CloseWindow(); }},
        {"SettingsWindow", "PopupBackdrop", [&] { Press("SettingsButton"); }, [&] { Press("SettingsClose"); }},
        {"LevelUpWindow", "LevelUpBackdrop",
         [&] {
             // The money has to be there before the button is pressed, and the short wait gives
             // the display frames to answer it.
             GameController::Instance->AddMoney(11.0);
             StepSeconds(0.2);
             Press("LevelUpButton");
         },
         [&] { Press("Collect"); }},
    };
    // All cases share one running scene, so each window must be fully closed before the next
    // opens; the check at the end of the loop catches one that stayed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        c.open();
        StepSeconds(0.6);
        ExpectEverythingCoveredBy(c.window, c.backdrop);
        c.close();
        StepSeconds(0.6);
        EXPECT_TRUE(OpenWindows().empty());
    }
}

TEST_F(ModalWindowsTest, ASideButtonUnderAnOpenWindowOpensNothing) {
    Press("TimeTravelButton");
    StepSeconds(0.6);
    const auto doubled = Ui().ScreenCentreOf("SpeedX2Button");
    // A covered button still has a screen centre. Asserting it here stops the test if there is
    // none, so the press below really sends a touch.
    ASSERT_TRUE(doubled.has_value());
    Press("SpeedX2Button");  // the touch lands on the backdrop
    StepSeconds(0.6);
    // Comparing the whole list checks two things: the doubled-speed window did not open, and the
    // touch on the backdrop did not close the time-travel window.
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"TimeTravelWindow"}));
    Press("TimeTravelClose");
    StepSeconds(0.6);
    EXPECT_TRUE(OpenWindows().empty());
    EXPECT_EQ(WindowsController::Instance->BlackBG->Object().LocalScale().x, 0.0f);
}

TEST_F(ModalWindowsTest, AWindowOpenedOverAnotherTakesItsPlace) {
    WindowsController& windows = *WindowsController::Instance;
    windows.TimeTravel->OpenNormalWindow();
    StepSeconds(0.6);
    windows.OfflineEarnWindow->OpenWindow();  // the player came back while the time-travel window was open
    StepSeconds(0.6);
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"OfflineEarnWindow"}));
    EXPECT_FALSE(windows.TimeTravel->IsOpen());
    // Closing the window that gave way again leaves the open one its backdrop.
    windows.TimeTravel->CloseWindow();
    EXPECT_EQ(windows.BlackBG->Object().LocalScale().x, 1.0f);
    windows.OfflineEarnWindow->CloseWindow();
    // Read with no frame in between: the backdrop has to be hidden by the CloseWindow call itself,
    // not by a later step.
    EXPECT_EQ(windows.BlackBG->Object().LocalScale().x, 0.0f);
}

TEST_F(ModalWindowsTest, AWindowAskedForDuringTheLevelUpWindowOpensOnceItCloses) {
    WindowsController& windows = *WindowsController::Instance;
    GameController::Instance->AddMoney(11.0);
    GameController::Instance->GetLevel();
    StepSeconds(0.6);
    windows.OfflineEarnWindow->OpenWindow();
    StepSeconds(0.6);
    // The level-up window is up at this point but is not in this list, which holds only objects
    // with a Window component. Empty therefore means the offline window is still waiting.
    EXPECT_TRUE(OpenWindows().empty());
    EXPECT_EQ(windows.BlackBG->Object().LocalScale().x, 0.0f);
    // Taking the reward closes the level-up window. OpenWindow is not called again, so the earlier
    // request must have been kept.
    GameController::Instance->GetLevelUpReward(1);
    StepSeconds(0.6);
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"OfflineEarnWindow"}));
    // OpenWindows accepts any scale but 0; this checks that the delayed opening also reached its
    // full size.
    EXPECT_EQ(windows.OfflineEarnWindow->Object().LocalScale().x, Window::TripledScale);
    EXPECT_EQ(windows.BlackBG->Object().LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace corvalen::testing

// Real SDL events, pushed into SDL's queue, reaching the engine through the event pump of an offscreen window:
// the mouse and fingers as touches, keys, and the window's focus, minimise and close.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <vector>
#include <memory>
#include <string>

#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlWindow.h"
#include "support/EngineFixture.h"
#include "support/LifecycleRecorder.h"
#include "support/OffscreenBackend.h"

namespace corvalen::testing {
namespace {

using platform::Key;
using platform::TouchPhase;
using platform::Vector2;

// Drives the event pump with hand-built events and checks what the engine then reports. The Push
// helpers only fill SDL's queue; nothing reaches the engine until PumpAll drains it, and touches
// and keys are read after the Step that follows, which is why most tests go through Frame. Focus
// and pause notices go to the journal during PumpAll itself, so those tests can check them without
// a frame. The constructor empties the queue and the journal, so each test sees only what it
// pushed.
class SdlEventPumpTest : public EngineFixture {
protected:
    SdlEventPumpTest() {
        std::string error;
        window = OpenOffscreenWindow(error);
        if (window) {
            pump = std::make_unique<platform::SdlEventPump>(engine, *window);
            pump->PumpAll();  // whatever the window said about itself on opening
        }
        engine.CreateObject("Game").AddComponent<LifecycleRecorder>("game", journal);
        // Drops whatever the recorder noted while it was being added, because the lifecycle tests
        // compare the whole journal and one extra entry would fail them.
        journal.clear();
    }

    // A fatal failure here keeps the test body from running, where a null window or pump would be
    // dereferenced. ASSERT macros return from a void function, so the check cannot sit in the
    // constructor.
    void SetUp() override { ASSERT_NE(window, nullptr) << "no offscreen window"; }

    void PushWindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = window->Id();
        event.window.event = what;
        // SDL copies the event into its queue, so the local may go out of scope before the pump
        // reads it.
        SDL_PushEvent(&event);
    }
    void PushMouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = window->Id();
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    void PushMouseMotion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = window->Id();
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }
    // Unlike the mouse helpers, x and y are fractions of the window from 0 to 1, measured from the
    // top left.
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }
    void PushKey(bool down, SDL_Keycode symbol, bool repeat = false) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = window->Id();
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = symbol;
        SDL_PushEvent(&event);
    }
    // The pump, then one frame that sees what it queued.
    void Frame() {
        pump->PumpAll();
        Step();
    }

    // Where a window point lands on the engine's screen.
    Vector2 ScreenOf(int x, int y) const {
        // SDL counts y down from the top and the engine counts it up from the bottom, so y is
        // scaled to pixels and then taken from the height.
        return {static_cast<float>(x) * window->PixelsPerPointX(),
                static_cast<float>(window->PixelHeight()) - static_cast<float>(y) * window->PixelsPerPointY()};
    }

    std::unique_ptr<platform::SdlWindow> window;
    // Declared after window so that it is destroyed first, while the window it was built on still
    // exists.
    std::unique_ptr<platform::SdlEventPump> pump;
};

TEST_F(SdlEventPumpTest, TheEngineDrawsOnTheWindowsPixels) {
    // The literal positions in the touch tests rest on this size.
    EXPECT_EQ(window->PixelWidth(), 540);
    EXPECT_EQ(window->PixelHeight(), 960);
    EXPECT_EQ(engine.GetScreen().Width(), window->PixelWidth());
    EXPECT_EQ(engine.GetScreen().Height(), window->PixelHeight());
}

TEST_F(SdlEventPumpTest, TheLeftMouseButtonIsTheFirstTouchWithTheOriginAtTheBottomLeft) {
    PushMouseButton(true, 100, 200);
    Frame();
    ASSERT_EQ(input().TouchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).fingerId, platform::SdlEventPump::MouseFingerId);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input().GetTouch(0).position, ScreenOf(100, 200));
    // A plain number, so a mistake shared by ScreenOf and the pump cannot hide: 960 - 200 = 760.
    EXPECT_EQ(input().GetTouch(0).position.y, 760.0f);

    PushMouseMotion(120, 250);
    Frame();
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input().GetTouch(0).position, ScreenOf(120, 250));

    PushMouseButton(false, 130, 260);
    Frame();
    // A released touch is still listed for one frame as Ended and is gone in the next.
    ASSERT_EQ(input().TouchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input().TouchCount(), 0);
}

TEST_F(SdlEventPumpTest, OtherButtonsHoverAndCopiesOfTouchesAreNotTouches) {
    PushMouseButton(true, 100, 200, SDL_BUTTON_RIGHT);
    PushMouseMotion(120, 250);  // no button held: only hovering
    // SDL marks mouse events it makes up from a finger with this id; counting them would report
    // one finger twice.
    PushMouseButton(true, 100, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_EQ(input().TouchCount(), 0);
}

TEST_F(SdlEventPumpTest, FingersAreTouchesOfTheirOwnAtTheirPlaceOnTheWindow) {
    PushFinger(SDL_FINGERDOWN, 77, 0.25f, 0.75f);
    PushFinger(SDL_FINGERDOWN, 78, 0.5f, 0.5f);
    Frame();
    ASSERT_EQ(input().TouchCount(), 2);
    // The engine gets small ids in order of arrival, not SDL's own 77 and 78.
    EXPECT_EQ(input().GetTouch(0).fingerId, 1);
    // 0.25 * 540 = 135 across; 0.75 * 960 = 720 down from the top, so 960 - 720 = 240 up from the
    // bottom.
    EXPECT_EQ(input().GetTouch(0).position, (Vector2{135.0f, 240.0f}));
    EXPECT_EQ(input().GetTouch(1).fingerId, 2);
    PushFinger(SDL_FINGERUP, 77, 0.25f, 0.75f);
    PushFinger(SDL_FINGERMOTION, 99, 0.1f, 0.1f);  // a finger never seen down moves nothing
    Frame();
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Stationary);
}

TEST_F(SdlEventPumpTest, KeysGoDownOnceHoweverLongTheyAreHeld) {
    PushKey(true, SDLK_SPACE);
    Frame();
    EXPECT_TRUE(input().GetKeyDown(Key::Space));
    PushKey(true, SDLK_SPACE, true);  // the keyboard's auto-repeat
    Frame();
    EXPECT_FALSE(input().GetKeyDown(Key::Space));
    EXPECT_TRUE(input().GetKey(Key::Space));
    PushKey(false, SDLK_SPACE);
    PushKey(true, SDLK_RETURN);  // not a key the game reads
    Frame();
    EXPECT_FALSE(input().GetKey(Key::Space));
}

TEST_F(SdlEventPumpTest, LosingFocusEndsTheTouchesAndTellsTheGame) {
    PushMouseButton(true, 100, 200);
    Frame();
    journal.clear();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pump->PumpAll();
    // Checked before any Step: the pump tells the game at once, while the cancelled touch shows
    // only in the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"game:blur"}));
    Step();
    ASSERT_EQ(input().TouchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Canceled);
    // The button's release after the cancel is no new touch.
    PushMouseButton(false, 100, 200);
    Frame();
    Frame();
    EXPECT_EQ(input().TouchCount(), 0);
}

TEST_F(SdlEventPumpTest, MinimisingPausesAndRestoringResumes) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pump->PumpAll();
    EXPECT_TRUE(pump->Lifecycle().Paused());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pump->PumpAll();
    // The entries follow the order in which the events were queued, across both pumps.
    EXPECT_EQ(journal, (std::vector<std::string>{"game:blur", "game:pause", "game:resume", "game:focus"}));
}

TEST_F(SdlEventPumpTest, ClosingTheWindowOrAQuitEventAsksToClose) {
    PushWindowEvent(SDL_WINDOWEVENT_ENTER);
    pump->PumpAll();
    EXPECT_FALSE(pump->CloseRequested());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    pump->PumpAll();
    EXPECT_TRUE(pump->CloseRequested());

    // The first pump already reports a close, so only a fresh one can show that SDL_QUIT works by
    // itself.
    platform::SdlEventPump other(engine, *window);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    other.PumpAll();
    EXPECT_TRUE(other.CloseRequested());
}

TEST_F(SdlEventPumpTest, AnotherWindowsEventsAreNotThisOnes) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // An id that differs from this window's, so a pump that ignored the id would wrongly ask to
    // close.
    event.window.windowID = window->Id() + 1000;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
    pump->PumpAll();
    EXPECT_FALSE(pump->CloseRequested());
}

}  // namespace
}  // namespace corvalen::testing

// Per-frame input: keys that went down this frame, held keys, and touch phases.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/Key.h"

namespace corvalen::platform {
namespace {

// Drives the input state the way a window's event loop would: key and touch events are queued,
// BeginFrame turns the queue into the state of one frame, and the queries then read that state.
// The tests pin down what a frame shows when several events fall between two BeginFrame calls, and
// how long a press or a touch stays visible. A last test checks that keys and their names map back
// to each other.
TEST(InputTest, AKeyGoesDownForExactlyOneFrame) {
    Input input;
    input.QueueKeyDown(Key::Space);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
    EXPECT_FALSE(input.GetKeyDown(Key::A));
    input.QueueKeyDown(Key::Space);  // auto-repeat while held is not a new press
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
    input.QueueKeyUp(Key::Space);
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(Key::Space));
}

TEST(InputTest, APressAndReleaseBetweenTwoFramesIsStillSeen) {
    Input input;
    input.QueueKeyDown(Key::Digit1);
    input.QueueKeyUp(Key::Digit1);
    input.BeginFrame();
    // The key is already up again when the frame begins, yet the press must show for this one
    // frame, or a quick tap at a low frame rate would be lost.
    EXPECT_TRUE(input.GetKeyDown(Key::Digit1));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Digit1));
    EXPECT_FALSE(input.GetKey(Key::Digit1));
}

TEST(InputTest, TouchPhasesFollowTheFinger) {
    Input input;
    input.QueueTouchDown(7, {100, 200});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{100, 200}));
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.QueueTouchMove(7, {110, 210});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    input.QueueTouchUp(7, {110, 210});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // The finished touch stays listed for the frame that reports Ended, so a caller can react to
    // it, and the next BeginFrame drops it.
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    // An index past the list is answered, not read out of bounds.
    EXPECT_EQ(input.GetTouch(3).fingerId, 0);
}

TEST(InputTest, AQuickTapBetweenFramesBeginsThenEnds) {
    Input input;
    input.QueueTouchDown(0, {5, 5});
    input.QueueTouchUp(0, {5, 5});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // A touch has one phase per frame, so the release queued together with the press is held back
    // and surfaces here without a new event.
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTest, PointerOverUiAsksTheInstalledTest) {
    Input input;
    EXPECT_FALSE(input.IsPointerOverUI());
    input.SetPointerOverUiTest([](Vector2 p) { return p.y > 1000; });
    input.QueueTouchDown(0, {10, 1500});
    input.BeginFrame();
    EXPECT_TRUE(input.IsPointerOverUI());
    // The finger moves from y 1500 to y 50, under the limit of 1000, so the answer has to follow
    // the current position and not the place where the touch began.
    input.QueueTouchMove(0, {10, 50});
    input.BeginFrame();
    EXPECT_FALSE(input.IsPointerOverUI());
}

TEST(KeyTest, NamesRoundTrip) {
    for (int i = 0; i < KeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        // This needs key values that run from 0 to KeyCount - 1 without gaps, and two keys sharing
        // a name would fail here because a name leads back to one key.
        EXPECT_EQ(KeyFromName(KeyName(key)), key);
    }
    EXPECT_EQ(KeyFromName("space"), Key::Space);
    EXPECT_EQ(KeyName(Key::Digit3), "3");
    EXPECT_FALSE(KeyFromName("Enter").has_value());
}

}  // namespace
}  // namespace corvalen::platform

// The engine's finger ids for the browser's touches: the first finger on an empty screen is touch 0, later ones
// take the lowest id free, an id comes back when its finger lifts, and the mouse is touch 0 while no finger is.
#include <gtest/gtest.h>

#include "platform/web/portable/TouchFingers.h"

namespace corvalen::platform {
namespace {

TEST(TouchFingersTest, TheFirstFingerIsTouchZeroAndLaterOnesCountUp) {
    TouchFingers fingers;
    EXPECT_EQ(fingers.Down(57), 0);
    EXPECT_EQ(fingers.Down(3), 1);
    EXPECT_EQ(fingers.Down(900), 2);
    EXPECT_EQ(fingers.Find(3), 1);
    EXPECT_EQ(fingers.Find(4), std::nullopt);
}

TEST(TouchFingersTest, AFingerKeepsItsIdAndALiftedOneFreesIt) {
    TouchFingers fingers;
    fingers.Down(10);
    fingers.Down(11);
    EXPECT_EQ(fingers.Down(10), 0);  // the browser told of the same finger twice
    EXPECT_EQ(fingers.Up(10), 0);
    EXPECT_EQ(fingers.Up(10), std::nullopt);
    EXPECT_EQ(fingers.Find(11), 1);
    // The next finger on the glass takes the free 0: it is the one the game follows now.
    EXPECT_EQ(fingers.Down(12), 0);
    EXPECT_FALSE(fingers.Empty());
    fingers.Up(11);
    fingers.Up(12);
    EXPECT_TRUE(fingers.Empty());
}

TEST(TouchFingersTest, TheMouseIsTouchZeroOnlyWhileNoFingerHoldsIt) {
    TouchFingers fingers;
    EXPECT_EQ(fingers.MouseDown(), 0);
    EXPECT_EQ(fingers.MouseDown(), std::nullopt);  // already down
    EXPECT_EQ(fingers.MouseHeld(), 0);
    EXPECT_EQ(fingers.Down(5), 1);  // a finger while the button is held
    EXPECT_EQ(fingers.MouseUp(), 0);
    EXPECT_EQ(fingers.MouseUp(), std::nullopt);
    EXPECT_EQ(fingers.MouseHeld(), std::nullopt);
    EXPECT_EQ(fingers.Down(6), 0);
    EXPECT_EQ(fingers.MouseDown(), std::nullopt);  // 0 is a finger's now
}

TEST(TouchFingersTest, ClearEndsEveryTouchAtOnce) {
    TouchFingers fingers;
    fingers.Down(1);
    fingers.Down(2);
    fingers.MouseDown();
    fingers.Clear();
    EXPECT_TRUE(fingers.Empty());
    EXPECT_EQ(fingers.Find(1), std::nullopt);
    EXPECT_EQ(fingers.MouseHeld(), std::nullopt);
    EXPECT_EQ(fingers.Down(2), 0);
}

}  // namespace
}  // namespace corvalen::platform

// The desktop's hand on the on-screen joysticks: a drag from a shown stick, and the arrow keys.
// Sticks are interface elements on a 1080 x 1920 canvas, where canvas units are pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Joystick.h"
#include "platform/ui/UiTestScene.h"
#include "platform/gles/JoystickDriver.h"
#include "support/ExpectNear.h"

namespace corvalen::testing {
namespace {

using platform::Joystick;
using platform::Vector2;

// On the default 1080 x 1920 screen canvas units are pixels: the stick is 200 across, centred here.
constexpr Vector2 StickCentre{216, 384};

class JoystickDriverTest : public UiFixture {
protected:
    platform::Canvas& canvas = MakeCanvas();
    Joystick& stick = MakeStick("CameraView", {0.2f, 0.2f});
    platform::JoystickDriver driver{engine};

    Joystick& MakeStick(const char* name, Vector2 anchor) {
        auto& rect = MakeRect(name, canvas.Object(), anchor, {200, 200});
        auto& made = rect.Object().AddComponent<Joystick>();
        made.joystickName = name;
        return made;
    }

    static void ExpectNear(Vector2 actual, Vector2 expected) { corvalen::testing::ExpectNear(actual, expected, 1e-5f); }
};

TEST_F(JoystickDriverTest, ADragFromTheStickDeflectsItByItsOffsetAndLettingGoCentresIt) {
    driver.PointerDown(StickCentre + Vector2{50, 0});
    ExpectNear(stick.Deflection(), {0.5f, 0.0f});
    driver.PointerMove(StickCentre + Vector2{50, 50});
    ExpectNear(stick.Deflection(), {0.5f, 0.5f});
    driver.PointerMove(StickCentre + Vector2{0, -400});  // far outside: on the rim, still held
    ExpectNear(stick.Deflection(), {0.0f, -1.0f});
    driver.PointerUp();
    ExpectNear(stick.Deflection(), {0.0f, 0.0f});
}

TEST_F(JoystickDriverTest, ADragThatStartsElsewhereOrOnAHiddenStickMovesNothing) {
    driver.PointerDown({900, 1500});
    driver.PointerMove(StickCentre);
    EXPECT_FALSE(driver.Dragging());
    stick.Object().SetActive(false);
    driver.PointerDown(StickCentre + Vector2{50, 0});
    EXPECT_FALSE(driver.Dragging());
    ExpectNear(stick.Deflection(), {0.0f, 0.0f});
}

TEST_F(JoystickDriverTest, ArrowsPushEveryStickToTheRimWhileHeld) {
    Joystick& other = MakeStick("Other", {0.8f, 0.2f});
    driver.SetArrows(false, true, false, false);
    ExpectNear(stick.Deflection(), {1.0f, 0.0f});
    ExpectNear(other.Deflection(), {1.0f, 0.0f});
    driver.SetArrows(true, false, true, false);
    const float diagonal = 1.0f / std::sqrt(2.0f);
    ExpectNear(stick.Deflection(), {-diagonal, diagonal});
    driver.SetArrows(false, false, false, false);
    ExpectNear(other.Deflection(), {0.0f, 0.0f});
    // With no arrow held the keys leave a stick alone, so a test or a drag may set it.
    stick.SetDeflection({0.3f, 0.0f});
    driver.SetArrows(false, false, false, false);
    ExpectNear(stick.Deflection(), {0.3f, 0.0f});
}

TEST_F(JoystickDriverTest, TheArrowsDoNotFightTheStickBeingDragged) {
    Joystick& other = MakeStick("Other", {0.8f, 0.2f});
    driver.PointerDown(StickCentre + Vector2{0, 90});
    driver.SetArrows(false, false, false, true);
    ExpectNear(stick.Deflection(), {0.0f, 0.9f});
    ExpectNear(other.Deflection(), {0.0f, -1.0f});
}

TEST_F(JoystickDriverTest, OnlyThePointerThatWentDownAloneWorksTheSticksUntilItGoesUp) {
    driver.FingerDown(3, StickCentre + Vector2{50, 0}, false);  // another was down already: passes the stick by
    EXPECT_FALSE(driver.Dragging());
    driver.FingerDown(1, StickCentre + Vector2{50, 0}, true);
    driver.FingerDown(2, StickCentre, true);  // the sticks are taken
    driver.FingerMove(2, StickCentre + Vector2{0, 50});
    ExpectNear(stick.Deflection(), {0.5f, 0.0f});
    driver.FingerMove(1, StickCentre + Vector2{0, 50});
    ExpectNear(stick.Deflection(), {0.0f, 0.5f});
    driver.FingerUp(2);
    EXPECT_TRUE(driver.Dragging());
    driver.FingerUp(1);
    EXPECT_FALSE(driver.Dragging());
    ExpectNear(stick.Deflection(), {0.0f, 0.0f});
    driver.FingerDown(2, StickCentre + Vector2{50, 0}, true);  // free again for the next one
    EXPECT_TRUE(driver.Dragging());
    driver.Release();
    EXPECT_FALSE(driver.Dragging());
    driver.FingerMove(2, StickCentre + Vector2{0, 50});
    ExpectNear(stick.Deflection(), {0.0f, 0.0f});
}

TEST_F(JoystickDriverTest, AStickDestroyedWhileHeldIsLetGo) {
    driver.PointerDown(StickCentre);
    engine.Destroy(stick.Object());
    Step();
    driver.PointerMove(StickCentre + Vector2{10, 0});
    driver.PointerUp();
    EXPECT_FALSE(driver.Dragging());
}

}  // namespace
}  // namespace corvalen::testing

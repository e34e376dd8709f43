// The on-screen joystick: found by its name, its deflection kept within the unit disc, and let go when it
// can no longer be held.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/Joystick.h"
#include "support/EngineFixture.h"

namespace corvalen::testing {
namespace {

using platform::Joystick;
using platform::Vector2;

// Joysticks are reached either by the reference Add returns or by the static lookups, which search
// one engine by joystickName. What SetDeflection stores is limited to length 1, and it reads as
// zero once the stick is disabled, hidden or given a value that is not finite.
class JoystickTest : public EngineFixture {
protected:
    Joystick& Add(const char* objectName, const char* joystickName) {
        auto& joystick = engine.CreateObject(objectName).AddComponent<Joystick>();
        joystick.joystickName = joystickName;
        return joystick;
    }
};

TEST_F(JoystickTest, ReadersFindTheFirstLiveJoystickOfTheirName) {
    Joystick& move = Add("Left", "Move");
    Joystick& look = Add("Right", "CameraView");
    Joystick& spare = Add("Spare", "CameraView");
    look.SetDeflection({0.25f, -0.5f});
    spare.SetDeflection({1, 0});

    EXPECT_EQ(Joystick::Find(engine, "Move"), &move);
    EXPECT_EQ(Joystick::Find(engine, "CameraView"), &look);
    EXPECT_EQ(Joystick::DeflectionOf(engine, "CameraView"), (Vector2{0.25f, -0.5f}));
    // The name is the joystick's own, not its object's.
    EXPECT_EQ(Joystick::Find(engine, "Right"), nullptr);
    // An unknown name reads as zero deflection, so callers need no null check.
    EXPECT_EQ(Joystick::DeflectionOf(engine, "Nothing"), (Vector2{}));

    engine.Destroy(look.Object());
    // The destroyed stick is skipped at once, with no engine step in between.
    EXPECT_EQ(Joystick::Find(engine, "CameraView"), &spare);
}

TEST_F(JoystickTest, DeflectionStaysWithinTheUnitDisc) {
    Joystick& stick = Add("Stick", "CameraView");
    struct Case {
        Vector2 set;
        Vector2 read;
    };
    // For {3, 4} the length is 5, and dividing by it gives {0.6, 0.8}.
    const Case cases[] = {
        {{0.6f, -0.3f}, {0.6f, -0.3f}},  // inside: exactly as written
        {{-1, 0}, {-1, 0}},  // on the rim
        {{3, 4}, {0.6f, 0.8f}},  // outside: onto the rim, same direction
        {{0, -10}, {0, -1}},
    };
    for (const Case& c : cases) {
        stick.SetDeflection(c.set);
        EXPECT_NEAR(stick.Deflection().x, c.read.x, 1e-6f) << c.set.x << ", " << c.set.y;
        EXPECT_NEAR(stick.Deflection().y, c.read.y, 1e-6f) << c.set.x << ", " << c.set.y;
    }
    // NaN compares false with everything, so a plain "longer than 1" test would let it through,
    // and infinity divided by its own length gives NaN. Both must end as zero.
    stick.SetDeflection({std::numeric_limits<float>::quiet_NaN(), 0.5f});
    EXPECT_EQ(stick.Deflection(), (Vector2{}));
    stick.SetDeflection({std::numeric_limits<float>::infinity(), 0});
    EXPECT_EQ(stick.Deflection(), (Vector2{}));
}

TEST_F(JoystickTest, AHiddenOrDisabledStickSpringsBack) {
    Joystick& stick = Add("Stick", "CameraView");
    stick.SetDeflection({0.5f, 0.5f});
    stick.SetEnabled(false);
    EXPECT_EQ(stick.Deflection(), (Vector2{}));

    stick.SetEnabled(true);
    // Disabling cleared the deflection, so it is set again; otherwise the check on hiding would
    // pass without proving anything.
    stick.SetDeflection({0.5f, 0.5f});
    stick.Object().SetActive(false);
    EXPECT_EQ(Joystick::DeflectionOf(engine, "CameraView"), (Vector2{}));
}

}  // namespace
}  // namespace corvalen::testing

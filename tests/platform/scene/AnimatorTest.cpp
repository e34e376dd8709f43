// The animator: its first state at creation, switching by name (restarting a state played again), unknown
// names, and the visible change each state makes to the model.
#include <gtest/gtest.h>

#include "platform/scene/Animator.h"
#include "platform/base/Log.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/math/Quaternion.h"
#include "support/EngineFixture.h"

namespace corvalen::testing {
namespace {

using platform::Animator;
using platform::Color;
using platform::MeshRenderer;
using platform::Quaternion;
using platform::SceneObject;
using platform::Vector3;

// Drives an animator through named states on a two-renderer model and checks what each switch does
// to tint, rotation, state time and switch count. The fixture turns the model to its rest rotation
// before adding the animator, and each test starts with state "0" already entered. Tests then call
// Play, let frames pass and read the outcome from the animator, the renderers or the model.
class AnimatorTest : public EngineFixture {
protected:
    // A model with a body and an inactive wheel below it, and three states.
    AnimatorTest()
        : model(engine.CreateObject("Model")),
          body(model.AddComponent<MeshRenderer>()),
          wheel(engine.CreateObject("Wheel", &model).AddComponent<MeshRenderer>()) {
        wheel.Object().SetActive(false);
        // A rest rotation other than identity shows whether a spin adds to it: 45 degrees of
        // turning must end at 75, not at 45.
        model.SetLocalRotation(Quaternion::Euler(0, 30, 0));
        platform::Build(engine, [this] {
            animator = &model.AddComponent<Animator>();
            animator->states = {{"0", Color::Red(), 0.0f}, {"1", Color::Green(), 0.0f}, {"2", Color::Blue(), 90.0f}};
        });
    }

    // Members are initialised in this order, and both renderers are built from model, so it has to
    // come first.
    SceneObject& model;
    MeshRenderer& body;
    MeshRenderer& wheel;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EntersItsFirstStateAndTintsTheWholeModel) {
    EXPECT_EQ(animator->CurrentState(), "0");
    EXPECT_EQ(animator->SwitchCount(), 0);
    EXPECT_EQ(body.color, Color::Red());
    EXPECT_EQ(wheel.color, Color::Red());  // inactive parts too, so they match when they appear

    EXPECT_TRUE(animator->Play("1"));
    EXPECT_EQ(animator->CurrentState(), "1");
    EXPECT_EQ(animator->SwitchCount(), 1);
    EXPECT_EQ(body.color, Color::Green());
    EXPECT_EQ(wheel.color, Color::Green());
}

TEST_F(AnimatorTest, PlayingAStateAgainRestartsItAndUnknownNamesChangeNothing) {
    animator->Play("1");
    StepFrames(30);
    EXPECT_NEAR(animator->StateTime(), 0.5f, 1e-4f);
    EXPECT_TRUE(animator->Play("1"));
    EXPECT_EQ(animator->StateTime(), 0.0f);
    // Both plays of "1" count, the restart included; entering "0" at the start did not.
    EXPECT_EQ(animator->SwitchCount(), 2);

    platform::Log::ClearCapture();
    EXPECT_FALSE(animator->Play("7"));
    EXPECT_EQ(animator->CurrentState(), "1");
    EXPECT_EQ(animator->SwitchCount(), 2);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Animator on \"Model\": no state named \"7\""}));
    EXPECT_FALSE(animator->HasState("7"));
    EXPECT_TRUE(animator->HasState("2"));
}

TEST_F(AnimatorTest, ASpinningStateTurnsFromRestAndEveryStateStartsFromRest) {
    const Quaternion rest = model.LocalRotation();
    animator->Play("2");
    StepFrames(30);  // half a second at 90 degrees a second
    EXPECT_LT(Quaternion::Angle(model.LocalRotation(), rest * Quaternion::AngleAxis(45, Vector3::Up())), 0.01f);

    animator->Play("2");
    EXPECT_LT(Quaternion::Angle(model.LocalRotation(), rest), 0.01f);
    StepFrames(15);
    // Leaves the spin after 22.5 degrees; the frames that follow show that "0" neither keeps that
    // turn nor adds to it.
    animator->Play("0");
    StepFrames(15);
    EXPECT_LT(Quaternion::Angle(model.LocalRotation(), rest), 0.01f);
}

TEST_F(AnimatorTest, AStillModelKeepsTheRotationOthersGiveIt) {
    model.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // Neither "0" nor "1" turns the model, so this switch must not bring back the 30 degree rest
    // rotation.
    animator->Play("1");
    StepFrames(5);
    EXPECT_LT(Quaternion::Angle(model.LocalRotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
}

TEST_F(AnimatorTest, AListOfRenderersLimitsTheTint) {
    animator->renderers = {&wheel};
    animator->Play("2");
    EXPECT_EQ(wheel.color, Color::Blue());
    // Still red from the first state, which was entered before the list was set and so tinted
    // everything.
    EXPECT_EQ(body.color, Color::Red());
}

}  // namespace
}  // namespace corvalen::testing

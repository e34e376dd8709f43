// Tweens: easing reference points, start values, replacement, and death with the target.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Easing.h"
#include "platform/core/Tweener.h"
#include "support/EngineFixture.h"
#include "support/LifecycleRecorder.h"

namespace corvalen::testing {
namespace {

using platform::Color;
using platform::Ease;
using platform::Easing;
using platform::SceneObject;
using platform::Vector3;

TEST(EasingTest, ReferencePoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBounce, 0.75f, 0.8828125f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutBounce, 1.0f, 1.0f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::OutCubic, 0.5f, 0.875f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, c.t), c.expected) << static_cast<int>(c.ease) << " at " << c.t;
    }
    EXPECT_EQ(platform::DefaultEase, Ease::OutQuad);
}

TEST(EasingTest, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
    // Relies on InOutBounce being the last curve and on the values running from 0 without gaps; a
    // curve added after it is not covered until this bound moves.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << i;
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-6f) << i;
        EXPECT_EQ(Easing::Evaluate(ease, -3.0f), Easing::Evaluate(ease, 0.0f)) << i;
        EXPECT_EQ(Easing::Evaluate(ease, 7.0f), Easing::Evaluate(ease, 1.0f)) << i;
    }
}

class TweenerTest : public EngineFixture {
protected:
};

TEST_F(TweenerTest, ReadsItsStartValueInTheFrameItWasMadeAndEndsExactly) {
    SceneObject& station = engine.CreateObject("Station");
    int completions = 0;
    // Made, then the caller sets the property: the tween still starts from that value.
    engine.Tweens().Scale(station, Vector3{2, 2, 2}, 0.4f).SetEase(Ease::InOutBounce).OnComplete([&] {
        ++completions;
    });
    station.SetLocalScale(Vector3::Zero());

    Step();  // first advance: the start value is read, no time has passed yet
    EXPECT_EQ(station.LocalScale(), Vector3::Zero());
    StepFrames(5);  // 5/60 s of 0.4 s
    const float expected = 2.0f * Easing::Evaluate(Ease::InOutBounce, static_cast<float>((5.0 * (1.0f / 60)) / 0.4));
    EXPECT_FLOAT_EQ(station.LocalScale().x, expected);
    StepFrames(18);  // 23 frames: not yet at 0.4 s
    EXPECT_EQ(completions, 0);
    Step();  // 24 frames = 0.4 s
    EXPECT_EQ(station.LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(completions, 1);
    StepFrames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenerTest, TweensAdvanceOnInactiveObjects) {
    SceneObject& label = engine.CreateObject("Label");
    label.SetLocalScale(Vector3::Zero());
    label.SetActive(false);
    engine.Tweens().Scale(label, Vector3::One(), 0.5f).SetEase(Ease::Linear);
    StepFrames(16, 1.0f / 32);  // start frame, then 15/32 s
    // Going from 0 to 1 in 0.5 s, 15/32 s is 15/16 of the way.
    EXPECT_FLOAT_EQ(label.LocalScale().y, 15.0f / 16.0f);
}

TEST_F(TweenerTest, ANewTweenOfAPropertyReplacesTheRunningOne) {
    SceneObject& button = engine.CreateObject("Button");
    int firstDone = 0;
    engine.Tweens().Scale(button, Vector3{5, 5, 5}, 1.0f).OnComplete([&] { ++firstDone; });
    StepFrames(10);
    engine.Tweens().Scale(button, Vector3::One(), 0.1f);
    // Runs past the full second the first tween would have taken, so a completion it still owed
    // would have been counted.
    StepSeconds(1.5);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(button.LocalScale(), Vector3::One());

    // An axis tween and a whole-scale tween write the same property; tweens of other objects are untouched.
    SceneObject& other = engine.CreateObject("Other");
    auto whole = engine.Tweens().Scale(button, Vector3{3, 3, 3}, 1.0f);
    auto elsewhere = engine.Tweens().Scale(other, Vector3{3, 3, 3}, 1.0f);
    engine.Tweens().ScaleAxis(button, 1, 0.5f, 1.0f);
    EXPECT_FALSE(whole.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
}

TEST_F(TweenerTest, ATweenDiesWithItsTargetWithoutCompleting) {
    SceneObject& label = engine.CreateObject("Label");
    auto& component = label.AddComponent<LifecycleRecorder>("label", journal);
    Color colour = Color::White();
    int completed = 0;
    engine.Tweens()
        .Colour(
            component, &colour, [&] { return colour; }, [&](Color c) { colour = c; }, Color{1, 1, 1, 0}, 3.0f)
        .OnComplete([&] { ++completed; });
    auto scale = engine.Tweens().Scale(label, Vector3{2, 2, 2}, 3.0f);
    StepFrames(30);
    EXPECT_LT(colour.a, 1.0f);
    EXPECT_GT(colour.a, 0.0f);
    engine.Destroy(label);
    StepSeconds(4.0);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenerTest, AColourHeldInPlaceEasesExactlyAsOneBehindFunctions) {
    // The same fade on a colour reached through functions and on one tweened in place, for several curves:
    // every frame the two are the same to the bit, both end on the target, and each dies with its owner.
    SceneObject& label = engine.CreateObject("Label");
    auto& owner = label.AddComponent<LifecycleRecorder>("label", journal);
    for (const Ease ease : {Ease::OutQuad, Ease::Linear, Ease::InOutBounce, Ease::OutBack}) {
        Color viaFunctions{0.2f, 0.4f, 0.6f, 1.0f};
        Color inPlace = viaFunctions;
        const Color target{1.0f, 0.5f, 0.0f, 0.0f};
        engine.Tweens()
            .Colour(
                owner, &viaFunctions, [&] { return viaFunctions; }, [&](Color c) { viaFunctions = c; }, target, 0.5f)
            .SetEase(ease);
        int completions = 0;
        engine.Tweens().Colour(owner, &inPlace, inPlace, target, 0.5f).SetEase(ease).OnComplete([&] { ++completions; });
        for (int frame = 0; frame < 40; ++frame) {
            Step();
            EXPECT_EQ(std::memcmp(&viaFunctions, &inPlace, sizeof(Color)), 0)
                << static_cast<int>(ease) << " at frame " << frame;
        }
        EXPECT_EQ(inPlace, target);
        EXPECT_EQ(completions, 1);
    }
    // A second fade of the colour replaces the first; the owner's death stops it where it is.
    Color fading = Color::White();
    auto first = engine.Tweens().Colour(owner, &fading, fading, Color{1, 1, 1, 0}, 1.0f);
    auto second = engine.Tweens().Colour(owner, &fading, fading, Color{0, 0, 0, 1}, 1.0f);
    EXPECT_FALSE(first.IsActive());
    StepFrames(10);
    EXPECT_LT(fading.r, 1.0f);
    EXPECT_EQ(fading.a, 1.0f);
    engine.Destroy(label);
    Step();
    const Color left = fading;
    StepSeconds(2.0);
    EXPECT_EQ(fading, left);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenerTest, ZeroDurationCompletesAtItsFirstAdvanceAndACompletionMayStartAnother) {
    SceneObject& object = engine.CreateObject("Pulse");
    std::vector<std::string> steps;
    engine.Tweens().Scale(object, Vector3{1.2f, 1.2f, 1.2f}, 0.0f).OnComplete([&] {
        steps.push_back("grown");
        // Called from within the tweener's own advance, so adding a tween here must not disturb
        // the pass over the running ones. It writes the same property as the tween that is just
        // completing, and must not pull the scale away from 1.2 in this Step.
        engine.Tweens().Scale(object, Vector3::One(), 0.1f).OnComplete([&] { steps.push_back("back"); });
    });
    Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"grown"}));
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1.2f);
    StepSeconds(0.2);
    EXPECT_EQ(steps, (std::vector<std::string>{"grown", "back"}));
    EXPECT_EQ(object.LocalScale(), Vector3::One());
}

TEST_F(TweenerTest, AHandleOfAnEndedTweenNeverReachesTheTweenThatReusesItsPlace) {
    SceneObject& first = engine.CreateObject("First");
    SceneObject& second = engine.CreateObject("Second");
    auto ended = engine.Tweens().Scale(first, Vector3{2, 2, 2}, 0.0f);
    Step();
    EXPECT_FALSE(ended.IsActive());
    // The next tween takes the ended one's place; the old handle must neither see it nor change it.
    int completions = 0;
    auto running = engine.Tweens().Scale(second, Vector3{4, 4, 4}, 0.5f).SetEase(Ease::Linear);
    running.OnComplete([&] { ++completions; });
    // Each of these calls would show if it reached the running tween: Kill would stop it, the
    // bounce would bend its straight line, and the completion call would add 100.
    ended.Kill();
    ended.SetEase(Ease::InOutBounce);
    ended.OnComplete([&] { completions += 100; });
    EXPECT_FALSE(ended.IsActive());
    EXPECT_TRUE(running.IsActive());
    StepFrames(16, 1.0f / 32);  // the start frame, then 15/32 s
    // From 1 to 4 in 0.5 s, 15/32 s is 15/16 of the way: 1 + 3 * 15 / 16 = 3.8125.
    EXPECT_FLOAT_EQ(second.LocalScale().x, 1.0f + 3.0f * 15.0f / 16.0f);
    StepFrames(2, 1.0f / 32);
    EXPECT_EQ(second.LocalScale(), (Vector3{4, 4, 4}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, ReplacementKeepsToItsOwnTargetAmongManyAndKillAllStopsOnlyItsKey) {
    // Many targets, each with a scale and a colour tween, so the targets' chains share the tweener's table.
    std::vector<SceneObject*> objects;
    std::vector<Color> colours(50, Color::White());
    for (int i = 0; i < 50; ++i) {
        objects.push_back(&engine.CreateObject("Label"));
    }
    auto& owner = objects[0]->AddComponent<LifecycleRecorder>("owner", journal);
    std::vector<platform::TweenHandle> scales;
    std::vector<platform::TweenHandle> fades;
    for (int i = 0; i < 50; ++i) {
        Color* colour = &colours[static_cast<std::size_t>(i)];
        scales.push_back(engine.Tweens().Scale(*objects[static_cast<std::size_t>(i)], Vector3{2, 2, 2}, 1.0f));
        fades.push_back(engine.Tweens().Colour(
            owner, colour, [colour] { return *colour; }, [colour](Color c) { *colour = c; }, Color{1, 1, 1, 0}, 1.0f));
    }
    Step();
    // Every third object gets a new scale tween: only its own old scale tween goes, its colour tween stays.
    for (int i = 0; i < 50; i += 3) {
        engine.Tweens().ScaleAxis(*objects[static_cast<std::size_t>(i)], 0, 0.5f, 1.0f);
    }
    engine.Tweens().KillAll(&colours[7]);
    for (int i = 0; i < 50; ++i) {
        const auto at = static_cast<std::size_t>(i);
        EXPECT_EQ(scales[at].IsActive(), i % 3 != 0) << i;
        EXPECT_EQ(fades[at].IsActive(), i != 7) << i;
    }
    EXPECT_EQ(engine.Tweens().ActiveCount(), 33u + 17u + 49u);  // scales kept, axis tweens, fades
}

}  // namespace
}  // namespace corvalen::testing

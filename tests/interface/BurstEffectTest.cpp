// Purchase effects burst and go: switched off again, or destroyed when they were a one-off copy.
#include <gtest/gtest.h>

#include "interface/BurstEffect.h"
#include "support/EngineFixture.h"

namespace corvalen::testing {
namespace {

class BurstEffectTest : public EngineFixture {};

TEST_F(BurstEffectTest, AKeptEffectSwitchesItselfOffAndBurstsAgainNextTime) {
    platform::SceneObject& effect = engine.CreateObject("BuyVFX");
    // The component is added while the object is off, so switching it on is what starts the first
    // burst.
    effect.SetActive(false);
    effect.AddComponent<BurstEffect>();
    effect.SetActive(true);
    EXPECT_FLOAT_EQ(effect.LocalScale().x, BurstEffect::StartScale);
    StepSeconds(0.3);
    EXPECT_TRUE(effect.ActiveSelf());
    EXPECT_GT(effect.LocalScale().x, BurstEffect::StartScale);
    // The burst is still running at 0.3 seconds and must be over by 0.6.
    StepSeconds(0.3);
    EXPECT_FALSE(effect.ActiveSelf());
    effect.SetActive(true);
    // Switching on again has to reset the scale, which had grown during the first burst.
    EXPECT_FLOAT_EQ(effect.LocalScale().x, BurstEffect::StartScale);
}

TEST_F(BurstEffectTest, AOneOffCopyIsDestroyed) {
    platform::SceneObject& copy = engine.CreateObject("Copy");
    copy.AddComponent<BurstEffect>().destroyAtEnd = true;
    // The handle is taken before stepping, because the reference to the copy dangles once the
    // object is destroyed.
    const auto life = copy.Life();
    StepSeconds(0.7);
    EXPECT_TRUE(life.expired());
}

}  // namespace
}  // namespace corvalen::testing

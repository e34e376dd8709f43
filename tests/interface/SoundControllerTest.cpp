// Sound cues: one-shot clips on the controller's own quiet source, income drawn from a list.
#include <gtest/gtest.h>

#include "interface/RandomItem.h"
#include "interface/SoundController.h"
#include "platform/audio/AudioSource.h"
#include "support/EngineFixture.h"
#include "support/TestWorldScene.h"

namespace corvalen::testing {
namespace {

// Plays cues on a SoundController and reads from the fixture's audio recorder which clips came
// out, in what order and how loud. The controller is a fixture member, so it exists before each
// test body, but it has no clips until a test assigns them. The on/off choice lives in
// engine.Prefs(), which every controller on the same engine shares; that is how it passes from one
// to the next.
class SoundControllerTest : public EngineFixture {
protected:
    SoundController& controller = engine.CreateObject("Sound").AddComponent<SoundController>();
};

TEST_F(SoundControllerTest, EachCuePlaysItsClipOnAQuietSourceOfItsOwn) {
    // No frame has been stepped yet: adding the component is enough to set Instance and to create
    // the source.
    EXPECT_EQ(SoundController::Instance, &controller);
    ASSERT_NE(controller._soundsPoint, nullptr);
    EXPECT_FLOAT_EQ(controller._soundsPoint->Volume(), 0.09f);
    controller._buttonClick = TestWorldScene::Clip("button");
    controller._upgrade = TestWorldScene::Clip("upgrade");
    controller.Play(SoundType::ButtonClick);
    controller.Play(SoundType::Upgrade);
    controller.Play(SoundType::CameraClick);  // no clip configured: silent
    EXPECT_EQ(audio.PlayedClips(), (std::vector<std::string>{"button", "upgrade"}));
    EXPECT_FLOAT_EQ(audio.Played().front().volume, 0.09f);
}

TEST_F(SoundControllerTest, SwitchedOffEveryCueIsSilentAndTheChoiceIsKept) {
    controller._buttonClick = TestWorldScene::Clip("button");
    controller._reward = {TestWorldScene::Clip("only")};
    EXPECT_TRUE(controller.IsSoundOn());
    controller.SetSoundOn(false);
    controller.Play(SoundType::ButtonClick);
    controller.Play(SoundType::Reward);
    EXPECT_TRUE(audio.Played().empty());
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(engine.Prefs().GetInt("SoundOn", -1), 0);

    // The next scene's controller starts silent too, and switching back plays at once.
    auto& next = engine.CreateObject("NextScene").AddComponent<SoundController>();
    next._buttonClick = TestWorldScene::Clip("button");
    // Nobody switched this controller off; it can only have learned the choice from the
    // preferences.
    EXPECT_FALSE(next.IsSoundOn());
    next.Play(SoundType::ButtonClick);
    EXPECT_TRUE(audio.Played().empty());
    next.SetSoundOn(true);
    next.Play(SoundType::ButtonClick);
    // Three cues were asked for while the sound was off. One clip in the list shows that they were
    // dropped, not held back until the sound returned.
    EXPECT_EQ(audio.PlayedClips(), (std::vector<std::string>{"button"}));
    EXPECT_EQ(engine.Prefs().GetInt("SoundOn", -1), 1);
}

TEST_F(SoundControllerTest, IncomeDrawsEachClipIndependentlyAndAnEmptyListIsSilent) {
    controller.Play(SoundType::Reward);
    EXPECT_TRUE(audio.Played().empty());

    controller._reward = {TestWorldScene::Clip("only")};
    controller.Play(SoundType::Reward);
    controller.Play(SoundType::Reward);
    EXPECT_EQ(audio.PlayedClips(), (std::vector<std::string>{"only", "only"}));

    // Drops the two plays above, so that the count of 60 below covers the loop alone.
    audio.Clear();
    controller._reward = {TestWorldScene::Clip("a"), TestWorldScene::Clip("b"), TestWorldScene::Clip("c")};
    // If the three clips are equally likely, the chance that a given one is missing after 60 draws
    // is (2/3)^60, about 3 in 100 billion.
    for (int i = 0; i < 60; ++i) {
        controller.Play(SoundType::Reward);
    }
    const auto played = audio.PlayedClips();
    ASSERT_EQ(played.size(), 60u);  // cues overlap: none cuts another
    for (const char* name : {"a", "b", "c"}) {
        EXPECT_NE(std::find(played.begin(), played.end(), name), played.end()) << name;
    }
}

TEST(RandomItemTest, DrawsFromTheWholeListAndNothingFromAnEmptyOne) {
    platform::Random random(3);
    const std::vector<int> empty;
    // The draw returns a pointer into the list, so null can mean "nothing to draw" without
    // reserving an item value for it.
    EXPECT_EQ(Numbers::Random::RandomItem(empty, random), nullptr);
    const std::vector<int> list{10, 20};
    bool seen[2] = {false, false};
    for (int i = 0; i < 50; ++i) {
        const int* item = Numbers::Random::RandomItem(list, random);
        ASSERT_NE(item, nullptr);
        // An item of 20 marks slot 1 and anything else slot 0, so both slots are set only when
        // both items have come up.
        seen[*item == 20 ? 1 : 0] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
}  // namespace corvalen::testing

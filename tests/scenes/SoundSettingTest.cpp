// The settings window's sound switch in the real world scene: pressed, it silences every cue at once, says so
// on its caption, keeps the choice in the store, and the next start of the game is silent too until switched back.
#include <gtest/gtest.h>

#include <string>

#include "economy/GameController.h"
#include "interface/SoundController.h"
#include "interface/SoundToggle.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneCatalog.h"
#include "support/EngineFixture.h"

namespace corvalen::testing {
namespace {

class SoundSettingTest : public EngineFixture {
protected:
    SoundSettingTest() { SceneCatalog::RegisterAll(engine); }

    void Open() {
        engine.Scenes().LoadSceneAsync("Main");
        StepFrames(3);
    }

    void Press(const char* name) {
        const auto centre = platform::UiSystem::Of(engine).ScreenCentreOf(name);
        ASSERT_TRUE(centre.has_value()) << name;
        input().QueueTouchDown(0, *centre);
        Step();
        input().QueueTouchUp(0, *centre);
        Step();
    }

    std::string Caption() {
        const platform::SceneObject* button = platform::UiSystem::Of(engine).FindElement("SettingsSound");
        return button != nullptr ? button->GetComponentInChildren<platform::TextLabel>()->Text() : "(not shown)";
    }

    // How many cues a paid income plays now.
    std::size_t CuesOfAnIncome() {
        audio.Clear();
        GameController::Instance->AddMoney(1.0);
        return audio.Played().size();
    }
};

TEST_F(SoundSettingTest, TheSwitchSilencesTheGameAtOnceAndTheChoiceOutlivesTheScene) {
    Open();
    EXPECT_EQ(CuesOfAnIncome(), 1u);
    Press("SettingsButton");
    StepSeconds(0.5);
    EXPECT_EQ(Caption(), SoundToggle::OnText);

    Press("SettingsSound");
    EXPECT_EQ(Caption(), SoundToggle::OffText);
    EXPECT_FALSE(SoundController::Instance->IsSoundOn());
    EXPECT_EQ(CuesOfAnIncome(), 0u);
    EXPECT_EQ(engine.Prefs().GetInt("SoundOn", -1), 0);

    // The game starts again: still silent, and the switch says so.
    Open();
    EXPECT_EQ(CuesOfAnIncome(), 0u);
    Press("SettingsButton");
    StepSeconds(0.5);
    EXPECT_EQ(Caption(), SoundToggle::OffText);
    Press("SettingsSound");
    EXPECT_EQ(Caption(), SoundToggle::OnText);
    EXPECT_EQ(CuesOfAnIncome(), 1u);
    EXPECT_EQ(engine.Prefs().GetInt("SoundOn", -1), 1);
}

}  // namespace
}  // namespace corvalen::testing

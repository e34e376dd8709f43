// The settings window's switches in the real world scene: each shows its state in its caption and in its face's
// colour, at once and after the game starts again, keeps it in the store, and does what it says: the sound
// silences every cue, the vibration buzzes on a purchase and a level-up, larger text draws every text a quarter
// larger, reduced motion shows windows at their size at once without moving the rules' timings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/GameController.h"
#include "interface/AccessSettings.h"
#include "interface/SettingSwitch.h"
#include "interface/SoundController.h"
#include "interface/UiController.h"
#include "interface/Window.h"
#include "interface/WindowsController.h"
#include "platform/services/RecordingDeviceFeedback.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneCatalog.h"
#include "progress/WorldPalette.h"
#include "support/EngineFixture.h"

namespace corvalen::testing {
namespace {

// Drives the settings window by touch in the "Main" scene and checks what each press changes:
// caption, face colour, stored preference, recorded sounds and vibrations, drawn text size and
// window scale. A test opens the scene, opens the settings, then presses switches by element name.
// Loading "Main" again plays the part of a restart: the engine and its preferences carry over, so
// a setting that holds after the second load has outlived the scene it was made in.
bool SameColour(platform::Color a, platform::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class SettingsSwitchTest : public EngineFixture {
protected:
    // The scenes and the recorder must be in place before a test loads a scene. `device` owns
    // nothing: once the local pointer is gone, it relies on the engine's share of the recorder.
    SettingsSwitchTest() {
        SceneCatalog::RegisterAll(engine);
        auto recording = std::make_shared<platform::RecordingDeviceFeedback>();
        device = recording.get();
        engine.AddService<platform::DeviceFeedback>(recording);
    }

    void Open() {
        engine.Scenes().LoadSceneAsync("Main");
        StepFrames(3);
    }

    // Down and up go in separate frames, at a point found once beforehand. A missing element fails
    // the assertion, but that returns from this helper only, so the calling test carries on.
    void Press(const char* name) {
        const auto centre = platform::UiSystem::Of(engine).ScreenCentreOf(name);
        ASSERT_TRUE(centre.has_value()) << name;
        input().QueueTouchDown(0, *centre);
        Step();
        input().QueueTouchUp(0, *centre);
        Step();
    }

    void OpenSettings() {
        Press("SettingsButton");
        StepSeconds(0.5);
    }

    const platform::SceneObject* Button(const char* name) { return platform::UiSystem::Of(engine).FindElement(name); }
    // A missing button gives a readable text that fails the comparison, rather than a null
    // dereference.
    std::string Caption(const char* name) {
        const platform::SceneObject* button = Button(name);
        return button != nullptr ? button->GetComponentInChildren<platform::TextLabel>()->Text() : "(not shown)";
    }
    platform::Color Face(const char* name) {
        const platform::SceneObject* button = Button(name);
        return button != nullptr ? button->GetComponent<platform::Image>()->color : platform::Color::Clear();
    }

    // The switch reads as on or off in both its caption and its colour.
    void ExpectShows(const char* control, const std::string& words, bool on) {
        SCOPED_TRACE(control);
        // "Main" is world 1's scene, so the faces are compared with world 1's palette.
        const WorldPalette palette = WorldPalette::Of(1);
        EXPECT_EQ(Caption(control), SettingSwitch::CaptionOf(words, on));
        EXPECT_TRUE(SameColour(Face(control), on ? palette.buttonActive : palette.buttonInactive))
            << (on ? "on" : "off") << " but coloured " << Face(control).r << ", " << Face(control).g << ", "
            << Face(control).b;
    }

    platform::RecordingDeviceFeedback* device = nullptr;
};

struct SwitchCase {
    const char* control;
    const char* words;
    const char* key;
    bool byDefault;
};

// Both loops of the first test run over these rows, so a switch added here is checked before and
// after the restart.
const SwitchCase Switches[] = {
    {"SettingsSound", "SOUND", "SoundOn", true},
    {"SettingsVibration", "VIBRATION", "VibrationOn", true},
    {"SettingsLargerText", "LARGER TEXT", "LargerText", false},
    {"SettingsReducedMotion", "REDUCED MOTION", "ReducedMotion", false},
};

TEST_F(SettingsSwitchTest, EverySwitchShowsItsStateInWordsAndColourAtOnceAndAfterARestart) {
    Open();
    OpenSettings();
    for (const SwitchCase& s : Switches) {
        ExpectShows(s.control, s.words, s.byDefault);
        Press(s.control);
        ExpectShows(s.control, s.words, !s.byDefault);
        // The fallback of -1 tells a key never written from a stored 0. Sound starts on, so its
        // press must store 1 -> 0; larger text starts off and must store 1.
        EXPECT_EQ(engine.Prefs().GetInt(s.key, -1), s.byDefault ? 0 : 1) << s.key;
    }
    // The game starts again: every switch shows the state it was left in.
    Open();
    OpenSettings();
    for (const SwitchCase& s : Switches) {
        ExpectShows(s.control, s.words, !s.byDefault);
        // This press must flip the state read back, not the default: sound, left at 0, returns to
        // 1.
        Press(s.control);
        ExpectShows(s.control, s.words, s.byDefault);
        EXPECT_EQ(engine.Prefs().GetInt(s.key, -1), s.byDefault ? 1 : 0) << s.key;
    }
}

TEST_F(SettingsSwitchTest, TheSoundSwitchSilencesEveryCueAtOnce) {
    Open();
    // Clearing first leaves only this income's cues in the count. The controller is looked up on
    // each call, so the count also works after the scene is loaded again.
    const auto cuesOfAnIncome = [&] {
        audio.Clear();
        GameController::Instance->AddMoney(1.0);
        return audio.Played().size();
    };
    EXPECT_EQ(cuesOfAnIncome(), 1u);
    OpenSettings();
    Press("SettingsSound");
    EXPECT_FALSE(SoundController::Instance->IsSoundOn());
    EXPECT_EQ(cuesOfAnIncome(), 0u);
    Open();
    EXPECT_EQ(cuesOfAnIncome(), 0u);
}

TEST_F(SettingsSwitchTest, APurchaseAndALevelUpBuzzShortlyUnlessTheVibrationIsOff) {
    Open();
    GameController& game = *GameController::Instance;
    game.AddMoney(1000.0);
    // Drops whatever was recorded up to here, so the list below holds one buzz for the purchase
    // and one for the level-up.
    device->Clear();
    Press("TicketBuy");
    GameController::Instance->GetLevel();
    EXPECT_EQ(device->Vibrations(),
              (std::vector<int>{AccessSettings::BuzzMilliseconds, AccessSettings::BuzzMilliseconds}));
    // The comparison above would hold for any length, so the constant itself is kept within 10 to
    // 20.
    EXPECT_GE(AccessSettings::BuzzMilliseconds, 10);
    EXPECT_LE(AccessSettings::BuzzMilliseconds, 20);
    game.GetLevelUpReward(1);
    StepSeconds(0.5);

    OpenSettings();
    Press("SettingsVibration");
    Press("SettingsClose");
    StepSeconds(0.5);
    device->Clear();
    Press("TicketBuy");
    GameController::Instance->GetLevel();
    EXPECT_TRUE(device->Vibrations().empty());
}

TEST_F(SettingsSwitchTest, LargerTextDrawsEveryTextAQuarterLarger) {
    Open();
    // Size as drawn, from the first item of that name that has text: font size 40 at pixel scale
    // 0.5 and fit 1 gives 20. Nothing drawn gives 0.
    const auto pixelsOf = [&](const char* name) {
        for (const platform::UiDrawItem& item : platform::UiSystem::Of(engine).DrawList()) {
            if (item.object->Name() == name && !item.runs.empty()) {
                return item.runs.front().fontSize * item.pixelScale.y * item.fitScale;
            }
        }
        return 0.0f;
    };
    const float before = pixelsOf("Level");
    // With a size of 0, both comparisons below would pass as 0 == 0.
    ASSERT_GT(before, 0.0f);
    OpenSettings();
    Press("SettingsLargerText");
    EXPECT_FLOAT_EQ(pixelsOf("Level"), before * AccessSettings::LargerTextScale);
    // Still measured against the first size, so a scale applied a second time on loading would
    // show.
    Open();
    EXPECT_FLOAT_EQ(pixelsOf("Level"), before * AccessSettings::LargerTextScale);
}

TEST_F(SettingsSwitchTest, ReducedMotionShowsWindowsAtTheirSizeAtOnceAndKeepsTheRulesTimings) {
    Open();
    OpenSettings();
    Press("SettingsReducedMotion");
    Press("SettingsClose");
    StepSeconds(0.5);

    Window& travel = *WindowsController::Instance->TimeTravel;
    travel.OpenNormalWindow();
    // A single frame is enough only if the window skips its growth.
    Step();
    EXPECT_EQ(travel.Object().LocalScale().x, 1.0f) << "the window grew instead of appearing";

    // The level-up window appears whole, and its backdrop still fades and goes when its fade ends.
    travel.CloseWindow();
    StepSeconds(0.5);
    GameController::Instance->AddMoney(11.0);
    GameController::Instance->GetLevel();
    Step();
    EXPECT_EQ(UiController::Instance->levelUpWindow->LocalScale().x, 1.0f);
    GameController::Instance->GetLevelUpReward(1);
    // Checks either side of the fade's end: 0.05 seconds before it the backdrop is still active,
    // and 0.05 seconds after it is gone.
    StepSeconds(UiController::BackdropFadeSeconds - 0.05);
    EXPECT_TRUE(UiController::Instance->blackScreen_for_windows->Object().ActiveSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(UiController::Instance->blackScreen_for_windows->Object().ActiveSelf());
}

TEST_F(SettingsSwitchTest, ReducedMotionStartsFromTheDevicesWishUntilThePlayerSetsIt) {
    device->SetPrefersReducedMotion(true);
    Open();
    EXPECT_TRUE(AccessSettings::Instance->IsReducedMotion());
    EXPECT_TRUE(engine.Tweens().ReducedMotion());
    // The device's wish is followed without being stored, so the key's presence marks a choice by
    // the player.
    EXPECT_FALSE(engine.Prefs().HasKey("ReducedMotion"));
    OpenSettings();
    ExpectShows("SettingsReducedMotion", "REDUCED MOTION", true);
    // Turns it off while the device still asks for it, so the false values after the reload can
    // come only from the stored choice.
    Press("SettingsReducedMotion");
    // The player's choice now stands, whatever the device asks for.
    Open();
    EXPECT_FALSE(AccessSettings::Instance->IsReducedMotion());
    EXPECT_FALSE(engine.Tweens().ReducedMotion());
}

}  // namespace
}  // namespace corvalen::testing

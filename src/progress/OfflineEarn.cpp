// The absence is measured from the last saved close time to the local clock, in double, then narrowed to float.
#include "progress/OfflineEarn.h"

#include "economy/text/FormattingNum.h"
#include "economy/GameController.h"
#include "economy/SaveKeys.h"
#include "economy/SavedStateCheck.h"
#include "economy/SavedText.h"
#include "economy/text/Tools.h"
#include "interface/Window.h"
#include "interface/WindowsController.h"
#include "platform/core/Engine.h"
#include "progress/WorldController.h"
#include "services/AdsController.h"

namespace corvalen {

namespace {

// Null when there is no WindowsController or its window is unset; callers test for that, so the
// reward is still worked out and paid without a window.
Window* OfflineWindow() {
    return WindowsController::Instance != nullptr ? WindowsController::Instance->OfflineEarnWindow : nullptr;
}

}  // namespace

// The order matters: LoadPrefs sets the MaximumTime that the check caps with, and the check reads
// the stored close time before SavePrefs here can overwrite it.
void OfflineEarn::OnFirstFrame() {
    PublishInstance();
    LoadPrefs();
    CheckOfflineEarn();
    WorldController::OnWorldChoiseReceived.Subscribe(*this, [this] { SavePrefs(); });
}

void OfflineEarn::OnDestroyed() { WithdrawInstance(); }

void OfflineEarn::OnPause(bool paused) {
    if (paused) {
        SavePrefs();
    } else {
        CheckOfflineEarn();
    }
}

// Only the loss of focus acts here; the check for a return runs from OnPause(false) and the first
// frame.
void OfflineEarn::OnFocus(bool focused) {
    if (!focused) {
        SavePrefs();
    }
}

void OfflineEarn::OnQuit() { SavePrefs(); }

void OfflineEarn::LoadPrefs() {
    const auto key = SaveKeys::MaximumTimeOffline();
    MaximumTime = SavedStateCheck::LoadSeconds(GetEngine().Prefs(), key);
}

// Each call moves the stored close time to now, so the next absence is measured from the latest
// save.
void OfflineEarn::SavePrefs() {
    platform::Engine& engine = GetEngine();
    platform::Preferences& prefs = engine.Prefs();
    SavedText::SaveCloseTime(prefs, engine.GetClock().Now(), engine.GetCulture());
    prefs.SetFloat(SaveKeys::MaximumTimeOffline().name, MaximumTime);
    prefs.Flush();
}

void OfflineEarn::CheckOfflineEarn() {
    platform::Engine& engine = GetEngine();
    const auto key = SaveKeys::TimeWhenGameClose();
    if (engine.Prefs().GetString(key.name, key.defaultValue).size() < 3) {
        return;  // never saved
    }
    const auto closed = SavedText::LoadCloseTime(engine.Prefs(), engine.GetCulture());
    if (!closed) {
        return;
    }
    const auto elapsed = static_cast<float>(engine.GetClock().Now().SecondsSince(*closed));
    // Exactly 120 seconds still pays nothing. The test is negated because a comparison with NaN is
    // false, so NaN returns here too.
    if (!(elapsed > MinimumAbsence)) {
        return;  // short, set back, or not a number
    }
    if (GameController::Instance == nullptr) {
        return;
    }
    if (Window* window = OfflineWindow(); window != nullptr) {
        window->OpenWindow();
    }
    // With a cap of 3600, an absence of 7200 seconds counts as 3600 and one of 600 counts in full.
    const float counted = MaximumTime <= elapsed ? MaximumTime : elapsed;
    if (OfflineTimeLabel != nullptr) {
        OfflineTimeLabel->SetText("YOU WEREN'T THERE:\n" + MyTools::Tools::FormatTime(counted));
    }
    if (MaximunOfflineTimeLabel != nullptr) {
        MaximunOfflineTimeLabel->SetText("The maximum offline time:\n" + MyTools::Tools::FormatTime(MaximumTime));
    }
    // Nothing is paid yet: the amount waits in Reward until GetReward or GerRewardFromAds adds it
    // to the money.
    Reward = HowMuchReward(counted);
    if (OfflineEarnedLabel != nullptr) {
        OfflineEarnedLabel->SetText("You earned it \n <size=30>" + FormattingNum::Get(Reward) + "</size>");
    }
}

// Level times seconds times world, a missing controller counting as 1: level 5 in world 2 after
// 600 seconds gives 6000.
double OfflineEarn::HowMuchReward(float seconds) const {
    const int level = GameController::Instance != nullptr ? GameController::Instance->curLvlPlayer : 1;
    const int world = WorldController::Instance != nullptr ? WorldController::Instance->CurrentIdWorld : 1;
    float p = static_cast<float>(level) * seconds;
    p = p * static_cast<float>(world);
    // Negated so that NaN, like zero or a negative product, ends at the minimum of 1.
    if (!(p >= MinimumReward)) {
        p = MinimumReward;
    } else if (p > MaximumReward) {
        p = MaximumReward;
    }
    return static_cast<double>(p);
}

void OfflineEarn::CloseWindow() {
    if (Window* window = OfflineWindow(); window != nullptr) {
        window->CloseWindow();
    }
}

void OfflineEarn::GetReward() {
    if (GameController::Instance != nullptr) {
        GameController::Instance->AddMoney(Reward);
    }
    CloseWindow();
}

// Only asks for the video; the money is added in GerRewardFromAds.
void OfflineEarn::GetRewardWithAds() {
    if (AdsController::Instance != nullptr) {
        AdsController::Instance->ShowVideo(typeAd::x3RewardOffline);
    }
}

void OfflineEarn::GerRewardFromAds() {
    if (GameController::Instance != nullptr) {
        // Tripled after the clamp, so this can pay up to 30000000.
        GameController::Instance->AddMoney(Reward * 3.0);
    }
    CloseWindow();
}

}  // namespace corvalen

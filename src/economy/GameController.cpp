// The economy's operations. Every formula is p = L^exponent, k = L × factor (a 32-bit product), then
// (p × k) × W, each step rounded to float; costs below level 2 are a flat 3 in every world. Each upgrade kind's
// exponent and factor are its row of UpgradeKinds.
#include "economy/GameController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "economy/SaveKeys.h"
#include "economy/SavedStateCheck.h"
#include "economy/SavedText.h"
#include "economy/UpgradeKinds.h"
#include "economy/text/NumberText.h"
#include "interface/SoundController.h"
#include "interface/UiController.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/math/FloatMath.h"
#include "progress/WorldController.h"
#include "services/AdsController.h"

namespace corvalen {

// Keeps the money balance and the levels, prices upgrades from a level and the current world, and
// turns income into progress towards the next player level. AddMoney adds to that progress until
// it passes the goal, then levelUpState freezes it; GetLevel starts the next level and
// GetLevelUpReward pays out and lifts the freeze. Balance changes raise OnRefreshMoneyReceived
// after the new value is stored. Saved values are loaded on the first frame and written back on a
// pause, on quitting and on a world choice.
RefreshMoneyReceived GameController::OnRefreshMoneyReceived;

namespace {

constexpr float FlatCost = 3.0f;

// A 32-bit product that wraps like the game's integer arithmetic instead of overflowing undefined.
std::int32_t Product(std::int32_t a, std::int32_t b) {
    // The 64-bit product of two 32-bit values cannot overflow, and the cast keeps its low 32 bits:
    // 65536 × 32768 becomes -2147483648.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(a) * static_cast<std::int64_t>(b));
}

// Every fare asks the panels' costs and the next level's threshold again, each a level to one of a few exponents
// that change only with a purchase or a level-up: the last powers are remembered, each the very float Pow gave.
float LevelPower(int level, float exponent) {
    struct Remembered {
        int level = 0;
        float exponent = 0.0f;
        float power = 0.0f;
        bool known = false;
    };
    thread_local std::array<Remembered, 8> remembered{};
    thread_local std::size_t next = 0;
    for (const Remembered& entry : remembered) {
        if (entry.known && entry.level == level && entry.exponent == exponent) {
            return entry.power;
        }
    }
    const float power = platform::FloatMath::Pow(static_cast<float>(level), exponent);
    remembered[next] = {level, exponent, power, true};
    next = (next + 1) % remembered.size();
    return power;
}

float Formula(int level, float exponent, int factor, int world) {
    const float p = LevelPower(level, exponent);
    const std::int32_t k = Product(level, factor);
    const float withLevel = p * static_cast<float>(k);
    return withLevel * static_cast<float>(world);
}

// Money after a credit or a debit. Every finite result is the plain sum; one past the largest double stops at
// the largest (or at its negative), and a count that is no number changes nothing, so no operation of the
// economy ever makes the balance or the earned counter an infinity or NaN, and none is saved.
double Sum(double amount, double count) {
    if (std::isnan(count)) {
        return amount;
    }
    const double sum = amount + count;
    if (std::isfinite(sum) || !std::isfinite(amount)) {
        return sum;
    }
    return sum > 0.0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
}

// A money value as the save writes it: never an infinity or NaN (the load would turn either into 0). Such a value
// is left unsaved, so the store keeps the last finite one, and one log line says so.
void SaveAmount(platform::Preferences& prefs, const SaveKey<std::string>& key, double value,
                const platform::Culture& culture) {
    if (!std::isfinite(value)) {
        platform::Log::Write("GameController.SavePrefs: " + key.name + " is " +
                             NumberText::Format(value, platform::Culture::Invariant()) +
                             ", not a finite amount; the saved one is kept");
        return;
    }
    SavedText::SaveMoney(prefs, key, value, culture);
}

void PlayCue(SoundType type) {
    if (SoundController::Instance != nullptr) {
        SoundController::Instance->Play(type);
    }
}

}  // namespace

// Without a world controller the world is 1, which leaves the formulas unscaled and selects the
// save keys of world 1.
int GameController::World() const {
    return WorldController::Instance != nullptr ? WorldController::Instance->CurrentIdWorld : 1;
}

float GameController::HowMuchNeedToNextLevel() const { return Formula(curLvlPlayer, 1.6f, 10, World()); }
float GameController::HowMuchReward() const { return Formula(curLvlPlayer, 1.19f, 5, World()); }
float GameController::CostUpgradeTicket() const { return CostOf(UpgradeKinds::Of(typeUpgrade::ticket)); }
float GameController::CostUpgradeSpeed() const { return CostOf(UpgradeKinds::Of(typeUpgrade::speed)); }
float GameController::CostUpgradeVagon() const { return CostOf(UpgradeKinds::Of(typeUpgrade::vagon)); }
float GameController::CostUpgradeStation() const { return CostOf(UpgradeKinds::Of(typeUpgrade::station)); }

float GameController::CostOf(const UpgradeKind& kind) const {
    const int level = this->*kind.level;
    if (level < 2) {
        return FlatCost;
    }
    if (!kind.cost.worldInProduct) {
        return Formula(level, kind.cost.exponent, kind.cost.factor, World());
    }
    // The world sits inside the integer product here.
    const float p = LevelPower(level, kind.cost.exponent);
    const std::int32_t k = Product(Product(level, World()), kind.cost.factor);
    return p * static_cast<float>(k);
}

void GameController::AddMoney(double _count) {
    PlayCue(SoundType::Reward);
    curMoney = Sum(curMoney, _count);
    if (!levelUpState) {
        curMoneyEarn = Sum(curMoneyEarn, _count);
    }
    UiController* ui = UiController::Instance;
    if (ui != nullptr && ui->progress_bar_player_lvl != nullptr) {
        ui->progress_bar_player_lvl->SetFillAmount(static_cast<float>(curMoneyEarn) / HowMuchNeedToNextLevel());
    }
    if (curMoneyEarn > static_cast<double>(HowMuchNeedToNextLevel())) {
        if (!levelUpState) {
            PlayCue(SoundType::LevelIncome);
        }
        levelUpState = true;
        if (ui != nullptr) {
            ui->ActiveLevelUPButton();
        }
    }
    OnRefreshMoneyReceived.Raise();
}

void GameController::SubtractMoney(double _count) {
    curMoney = Sum(curMoney, -_count);
    OnRefreshMoneyReceived.Raise();
}

void GameController::SubtractDiamond(int _count) {
    // The difference as a 32-bit count, stopping at its ends rather than overflowing.
    const std::int64_t left = static_cast<std::int64_t>(curDiamond) - static_cast<std::int64_t>(_count);
    curDiamond = static_cast<int>(std::clamp<std::int64_t>(left, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
    OnRefreshMoneyReceived.Raise();
}

void GameController::GetLevel() {
    curMoneyEarn = 0.0;
    // The highest level is the last whose formulas are finite: taking a level there pays its reward again.
    if (curLvlPlayer < SavedStateCheck::HighestPlayerLevel) {
        curLvlPlayer += 1;
    }
    if (UiController::Instance != nullptr) {
        UiController::Instance->OpenLevelUpWindow();
    }
}

// Expects GetLevel to have run: it zeroes the progress, without which the AddMoney call here would
// activate the button again. The reward therefore uses the new level: level 2 in world 1 pays
// about 22.8, or 68.4 when _x is 3.
void GameController::GetLevelUpReward(int _x) {
    UiController* ui = UiController::Instance;
    if (ui != nullptr) {
        ui->DeactiveLevelUPButton();
        ui->RefreshUI();
    }
    AddMoney(static_cast<double>(HowMuchReward() * static_cast<float>(_x)));
    // Cleared only after the payout, so the reward itself does not count towards the next level.
    levelUpState = false;
    if (ui != nullptr) {
        ui->CloseLevelUpWindow();
    }
}

// Only requests the video; the balance and levelUpState do not change here.
void GameController::AdsGetRewardX3() {
    AdsController* ads = AdsController::Instance;
    if (ads != nullptr && ads->CanShowVideo()) {
        ads->CurTypeAd = typeAd::x3Reward;
        ads->ShowVideo(typeAd::x3Reward);
    }
}

void GameController::LoadPrefs() {
    const platform::Preferences& prefs = GetEngine().Prefs();
    const platform::Culture& culture = GetEngine().GetCulture();
    const int world = World();
    // Out-of-range levels are logged here only: the stations and wagons check the same keys silently.
    curLvlPlayer = SavedStateCheck::LoadLevel(prefs, SaveKeys::CurLvlPlayer(), SaveRule::PlayerLevel, true);
    for (const UpgradeKind& kind : UpgradeKinds::Rows()) {
        this->*kind.level = SavedStateCheck::LoadLevel(prefs, kind.key(world), kind.rule, true);
    }
    SavedStateCheck::LoadCulture(prefs);
    curMoney = SavedText::LoadMoney(prefs, SaveKeys::CurMoney(), culture);
    curMoneyEarn = SavedText::LoadMoney(prefs, SaveKeys::CurMoneyEarn(), culture);
}

void GameController::SavePrefs() {
    platform::Preferences& prefs = GetEngine().Prefs();
    const platform::Culture& culture = GetEngine().GetCulture();
    const int world = World();
    prefs.SetInt(SaveKeys::CurLvlPlayer().name, curLvlPlayer);
    for (const UpgradeKind& kind : UpgradeKinds::Rows()) {
        prefs.SetInt(kind.key(world).name, this->*kind.level);
    }
    SaveAmount(prefs, SaveKeys::CurMoney(), curMoney, culture);
    SaveAmount(prefs, SaveKeys::CurMoneyEarn(), curMoneyEarn, culture);
    prefs.Flush();
}

void GameController::OnCreated() { PublishInstance(); }

void GameController::OnDestroyed() { WithdrawInstance(); }

// Loading comes before the subscription, so a world choice cannot save values that were not loaded
// yet. The closing credit of zero fills the progress bar and, if the saved progress is already
// past the goal, restores levelUpState and the button, since that flag is not saved.
void GameController::OnFirstFrame() {
    LoadPrefs();
    OnRefreshMoneyReceived.Raise();
    WorldController::OnWorldChoiseReceived.Subscribe(*this, [this] { SavePrefs(); });
    AddMoney(0.0);
}

void GameController::OnFrame() {
    if (GetEngine().GetInput().GetKeyDown(platform::Key::Space)) {
        AddMoney(DebugCredit);
    }
}

void GameController::OnPause(bool paused) {
    if (paused) {
        SavePrefs();
    }
}

void GameController::OnQuit() { SavePrefs(); }

}  // namespace corvalen

// The panel's shared behaviour. A purchase spends through the economy first, so every panel (this one too)
// refreshes at the old level; the final refresh shows the new level and the next cost.
#include "interface/UpgradeContainer.h"

#include <string>

#include "economy/text/FormattingNum.h"
#include "economy/GameController.h"
#include "economy/SavedStateCheck.h"
#include "economy/UpgradeKinds.h"
#include "interface/PlayerFeedback.h"
#include "interface/SoundController.h"
#include "platform/core/Engine.h"
#include "services/AdsController.h"

namespace corvalen {

// Runs an upgrade panel from the first frame to a purchase, with the steps that differ per kind
// left to virtual methods. MyStart subscribes RefreshUI to the money event, and RefreshUI copies
// the level from GameController and redraws the price and button colour. Upgrade checks money and
// level, charges the price, calls UpLvl for the effect and refreshes again. The economy holds the
// real level; curLevel is a copy that the next refresh overwrites.
void UpgradeContainer::OnFirstFrame() { MyStart(); }

void UpgradeContainer::StartWithMaximum(float maximum) {
    MyStart();
    // The refresh inside MyStart still used the previous maximum, initially 0, under which a panel
    // at level 1 counts as past its limit (1 <= 0 fails), so the button is coloured again with the
    // real one.
    maxLevel = maximum;
    RefreshUI();
}

void UpgradeContainer::ShowLevel(std::string_view title, int level) {
    if (mainLabel == nullptr) {
        return;
    }
    // The empty text marks the first call; without that test a level of 0 with an empty title
    // would match the initial cache and never be built.
    if (shownLevelText_.empty() || level != shownLevel_ || title != shownTitle_) {
        shownLevelText_ = std::string(title) + " \n<size=30> " + std::to_string(level) + " LVL.";
        shownTitle_ = title;
        shownLevel_ = level;
    }
    if (mainLabel->Text() != shownLevelText_) {
        mainLabel->SetText(shownLevelText_);  // a copy: only when it changes
    }
}

void UpgradeContainer::ShowCost(double cost) {
    // costShown_ forces the first build, since a first cost of 0 equals the initial shownCost_.
    // The maximum flag is compared too, because the text can turn to "Max." while the cost stays
    // the same. The caller must have checked costLabel for null.
    if (!costShown_ || !(cost == shownCost_) || showsMaximum_ != shownMaximum_) {
        shownCostText_ = showsMaximum_ ? std::string("Max.") : FormattingNum::Get(cost);
        shownCost_ = cost;
        shownMaximum_ = showsMaximum_;
        costShown_ = true;
    }
    if (costLabel->Text() != shownCostText_) {
        costLabel->SetText(shownCostText_);
    }
}

double UpgradeContainer::KindCost(typeUpgrade kind) {
    const GameController* game = GameController::Instance;
    return game != nullptr ? static_cast<double>(game->CostOf(UpgradeKinds::Of(kind))) : 0.0;
}

void UpgradeContainer::StartWithKindMaximum(typeUpgrade kind) {
    StartWithMaximum(static_cast<float>(UpgradeKinds::Cap(UpgradeKinds::Of(kind), SavedStateCheck::SceneBounds())));
}

void UpgradeContainer::ShowKindLevel(typeUpgrade kind) {
    const GameController* game = GameController::Instance;
    if (game != nullptr) {
        const UpgradeKind& row = UpgradeKinds::Of(kind);
        ShowLevel(row.title, game->*row.level);
    }
}

void UpgradeContainer::MyStart() {
    // The callback makes a virtual call, so a kind's own RefreshUI runs on each money event, not
    // just this base version.
    GameController::OnRefreshMoneyReceived.Subscribe(*this, [this] { RefreshUI(); });
    RefreshUI();
}

double UpgradeContainer::GetCost() { return 0.0; }

void UpgradeContainer::RefreshUI() {
    const double cost = GetCost();
    const GameController* game = GameController::Instance;
    const UpgradeKind* kind = UpgradeKinds::Find(curUpgrade);
    if (game != nullptr && kind != nullptr) {
        curLevel = static_cast<float>(game->*kind->level);
    }
    if (costLabel != nullptr) {
        ShowCost(cost);
    }
    if (btUpgrade != nullptr) {
        // At exactly the maximum level the button still looks active when the money covers the cost.
        const bool affordable = game != nullptr && curLevel <= maxLevel && game->curMoney >= cost;
        btUpgrade->color = affordable ? btUpgradeColor_active : btUpgradeColor_nonActive;
    }
}

void UpgradeContainer::Upgrade() {
    GameController* game = GameController::Instance;
    // The level test is strict: with a maximum of 100, level 99 can still buy and level 100
    // cannot. A refused purchase only refreshes.
    if (game != nullptr && game->curMoney >= GetCost() && curLevel < maxLevel) {
        // Charged before UpLvl, while the economy still holds the old level from which the price
        // was tested.
        game->SubtractMoney(GetCost());
        UpLvl();
    }
    RefreshUI();
}

void UpgradeContainer::UpLvl() {
    // Temporary unless the kind also raises the economy's level, because the refresh that ends
    // Upgrade reads curLevel from there.
    curLevel += 1.0f;
    PlayEffects();
    // Five level-ups take the count from 0 to 5; the sixth finds 5 < 5 false, calls the hook and
    // starts again at 0. The count restarts even when there is no AdsController.
    if (CountUpgradeWithoutAds < LevelUpsBetweenAds) {
        CountUpgradeWithoutAds += 1;
    } else {
        if (AdsController::Instance != nullptr) {
            AdsController::Instance->CheckCanShowAds();
        }
        CountUpgradeWithoutAds = 0;
    }
}

void UpgradeContainer::PlayEffects() {
    if (btUpgrade != nullptr) {
        // A pulse started while one runs replaces it; each ends back at scale 1. With reduced motion the button
        // keeps its size: a jump to the pulse's peak and back would be the very bounce the player asked away.
        platform::Tweener& tweens = GetEngine().Tweens();
        const float peak = tweens.ReducedMotion() ? 1.0f : PulseScale;
        tweens.Scale(btUpgrade->Object(), platform::Vector3{peak, peak, peak}, PulseUpSeconds).OnComplete([this] {
            NormalizedUpgradeButton();
        });
        if (PlayerFeedback::Instance != nullptr) {
            PlayerFeedback::Instance->Celebrate(btUpgrade->Object(), BurstSize);
        }
    }
    if (SoundController::Instance != nullptr) {
        SoundController::Instance->Play(SoundType::Upgrade);
    }
}

void UpgradeContainer::NormalizedUpgradeButton() {
    if (btUpgrade != nullptr) {
        GetEngine().Tweens().Scale(btUpgrade->Object(), platform::Vector3::One(), PulseDownSeconds);
    }
}

}  // namespace corvalen

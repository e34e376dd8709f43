// The base of the four upgrade panels: shows the next level's cost and affordability, buys a level, pulses
// its button, and every sixth level-up calls the interstitial hook. The subclasses add the kind's effect.
#pragma once

#include <string>
#include <string_view>

#include "economy/typeUpgrade.h"
#include "platform/math/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace corvalen {

class GameController;

class UpgradeContainer : public platform::Component {
public:
    static constexpr float PulseScale = 1.3f;
    // The purchase's burst, across in canvas units: a little wider than the buy button.
    static constexpr float BurstSize = 240.0f;
    static constexpr float PulseUpSeconds = 0.1f;
    static constexpr float PulseDownSeconds = 0.2f;
    // The hook runs on the level-up after this many counted ones.
    static constexpr int LevelUpsBetweenAds = 5;

    typeUpgrade curUpgrade = typeUpgrade::ticket;
    platform::TextLabel* mainLabel = nullptr;
    platform::TextLabel* costLabel = nullptr;
    platform::Image* btUpgrade = nullptr;
    platform::Color btUpgradeColor_active;
    platform::Color btUpgradeColor_nonActive;
    float maxLevel = 0.0f;
    float curLevel = 0.0f;
    int CountUpgradeWithoutAds = 0;

    // The virtual slots, in order: the first-frame start-up (OnFirstFrame), then these five.
    virtual void MyStart();
    // The buy action bound to the button.
    virtual void Upgrade();
    virtual void RefreshUI();
    virtual void UpLvl();
    virtual double GetCost();

    // The button pulse and the upgrade cue.
    void PlayEffects();

protected:
    void OnFirstFrame() override;

    // What the four kinds share, each from its kind's row of UpgradeKinds. A kind's first frame: the base
    // start-up, then its maximum (the row's cap in this scene), then a refresh that knows the maximum.
    void StartWithMaximum(float maximum);
    void StartWithKindMaximum(typeUpgrade kind);
    // The main label: the kind's title, a line break and its level at size 30 ("TICKET \n<size=30> 3 LVL.");
    // ShowKindLevel writes the row's title and the economy's level of it, and nothing without an economy.
    void ShowLevel(std::string_view title, int level);
    void ShowKindLevel(typeUpgrade kind);
    // The economy's price of the kind's next level, widened to money; 0 without an economy.
    static double KindCost(typeUpgrade kind);

    // Set by a kind before the shared refresh while its cost label reads "Max." instead of a price, so the label
    // is written once per refresh rather than with the price and then again.
    bool showsMaximum_ = false;

private:
    void NormalizedUpgradeButton();
    void ShowCost(double cost);

    // What the two labels were last given, and from what: every credit refreshes every panel, and a refresh that
    // changes nothing then neither formats nor builds a text. A label someone else wrote to is written again.
    std::string shownLevelText_;
    std::string shownTitle_;
    int shownLevel_ = 0;
    std::string shownCostText_;
    double shownCost_ = 0.0;
    bool shownMaximum_ = false;
    bool costShown_ = false;
};

}  // namespace corvalen

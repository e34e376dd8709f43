// The economy of a world scene: money, the earned counter, the player level, the four upgrade levels and
// diamonds; the level threshold, reward and cost formulas; the money-changed event; and their saving.
#pragma once

#include "platform/core/Component.h"
#include "platform/base/SharedInstance.h"
#include "platform/core/Event.h"

namespace corvalen {

struct UpgradeKind;

// The money-changed notification: no arguments, no result.
using RefreshMoneyReceived = platform::Event;

class GameController : public platform::Component, public platform::SharedInstance<GameController> {
public:
    // One subscriber list for the whole process: every money display listens here.
    static RefreshMoneyReceived OnRefreshMoneyReceived;

    // What the space key credits (a debug shortcut that ships with the build).
    static constexpr double DebugCredit = 10000.0;

    int curLvlPlayer = 1;
    int curLvlTicket = 1;
    int curLvlSpeed = 1;
    int curLvlVagon = 1;
    int curLvlStation = 1;
    double curMoney = 12.0;
    double curMoneyEarn = 0.0;
    int curDiamond = 0;
    bool levelUpState = false;

    // Money stays a finite amount: a sum past the largest double stops there and a count that is no number
    // changes nothing; every other sum is the plain one.
    void AddMoney(double _count);
    void SubtractMoney(double _count);
    void SubtractDiamond(int _count);
    // At SavedStateCheck::HighestPlayerLevel the level stays where it is; the rest of the level-up runs as ever.
    void GetLevel();
    void GetLevelUpReward(int _x);
    void AdsGetRewardX3();

    // Single-precision formulas, evaluated in the stated order (see GameController.cpp).
    float HowMuchNeedToNextLevel() const;
    float HowMuchReward() const;
    float CostUpgradeTicket() const;
    float CostUpgradeSpeed() const;
    float CostUpgradeVagon() const;
    float CostUpgradeStation() const;
    // The price of a kind's next level by its row's cost rule (UpgradeKinds); the four above are these.
    float CostOf(const UpgradeKind& kind) const;

    // Loads the saved state through SavedStateCheck: a level outside its range starts at its nearest bound,
    // a balance or earned counter that is not a finite amount of at least zero starts at 0.
    void LoadPrefs();
    // A balance or counter that is no finite amount is not written: the store keeps the last finite one.
    void SavePrefs();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroyed() override;

private:
    int World() const;
};

}  // namespace corvalen

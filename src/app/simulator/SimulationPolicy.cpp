// The three policies. A panel's cost and maximum are the panel's own (GetCost, maxLevel), so the policy asks
// exactly what the button would check before it buys.
#include "app/simulator/SimulationPolicy.h"

#include "economy/GameController.h"
#include "economy/UpgradeKinds.h"
#include "interface/UiController.h"
#include "interface/UpgradeContainer.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiSystem.h"
#include "train/Station.h"
#include "train/StationsController.h"
#include "train/TrainController.h"
#include "train/Vagon.h"
#include "train/X2SpeedController.h"

namespace corvalen::app {

namespace {

// A scale tween that starts between 0 and 1 can end a rounding short of 1 (0.99999994); that is full size.
constexpr float GrownScale = 0.999f;

bool FullyGrown(const platform::SceneObject& object) {
    const platform::Vector3 scale = object.LocalScale();
    return object.ActiveInHierarchy() && scale.x >= GrownScale && scale.y >= GrownScale;
}

bool Shut(const platform::SceneObject& object) {
    const platform::Vector3 scale = object.LocalScale();
    return !object.ActiveInHierarchy() || scale.x == 0.0f || scale.y == 0.0f;
}

bool CanBuy(UpgradeContainer& panel, const GameController& game) {
    return panel.curLevel < panel.maxLevel && game.curMoney >= panel.GetCost();
}

}  // namespace

std::optional<SimulationPolicy::Kind> SimulationPolicy::FromName(std::string_view name) {
    for (const Kind kind : {Kind::Cheapest, Kind::BestReturn, Kind::Idle}) {
        if (name == Name(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

const char* SimulationPolicy::Name(Kind kind) {
    switch (kind) {
        case Kind::Cheapest:
            return "cheapest";
        case Kind::BestReturn:
            return "best-return";
        case Kind::Idle:
            break;
    }
    return "idle";
}

std::string SimulationPolicy::BuyControl(typeUpgrade upgrade) {
    return std::string(UpgradeKinds::Of(upgrade).name) + "Buy";
}

const char* SimulationPolicy::UpgradeName(typeUpgrade upgrade) { return UpgradeKinds::Of(upgrade).word; }

double SimulationPolicy::AddedIncomeShare(typeUpgrade upgrade) {
    const GameController* game = GameController::Instance;
    const TrainController* train = TrainController::Instance;
    if (game == nullptr) {
        return 0.0;
    }
    switch (upgrade) {
        case typeUpgrade::ticket:
            return 1.0 / static_cast<double>(game->curLvlTicket);
        case typeUpgrade::vagon: {
            if (train == nullptr) {
                return 0.0;
            }
            int cars = 1;  // the locomotive earns like a car
            for (const Vagon* vagon : train->allVagons) {
                cars += vagon != nullptr && vagon->IsBuyed ? 1 : 0;
            }
            return 1.0 / static_cast<double>(cars);
        }
        case typeUpgrade::station: {
            int stations = 0;
            if (StationsController::Instance != nullptr) {
                for (const Station* station : StationsController::Instance->allStation) {
                    stations += station != nullptr && station->IsBuyed ? 1 : 0;
                }
            }
            return stations > 0 ? 1.0 / static_cast<double>(stations) : 0.0;
        }
        case typeUpgrade::speed:
            break;
    }
    if (train == nullptr) {
        return 0.0;
    }
    // A speed level adds the doubled-speed factor to the composed speed.
    const double factor = X2SpeedController::Instance != nullptr ? X2SpeedController::Instance->SpeedKofX2 : 1.0;
    const double speed = train->ComposeSpeed();
    return speed > 0.0 ? factor / speed : 0.0;
}

bool SimulationPolicy::Covered(platform::Engine& engine, std::string_view control) {
    platform::UiSystem& ui = platform::UiSystem::Of(engine);
    const platform::SceneObject* element = ui.FindElement(control);
    return element != nullptr && ui.CoverOf(*element) != nullptr;
}

bool SimulationPolicy::DisplayFree(platform::Engine& engine) {
    const UiController* ui = UiController::Instance;
    // The ticket panel's button is always on the display, so a backdrop over the HUD covers it too.
    return ui != nullptr && ui->levelUpWindow != nullptr && Shut(*ui->levelUpWindow) &&
           !Covered(engine, BuyControl(typeUpgrade::ticket));
}

std::string SimulationPolicy::NextPress(platform::Engine& engine, const std::vector<UpgradeContainer*>& panels) const {
    std::string press = Choose(panels);
    return !press.empty() && Covered(engine, press) ? std::string() : press;
}

std::string SimulationPolicy::Choose(const std::vector<UpgradeContainer*>& panels) const {
    GameController* game = GameController::Instance;
    const UiController* ui = UiController::Instance;
    if (game == nullptr || ui == nullptr || ui->levelUpWindow == nullptr || ui->levelUP_button == nullptr) {
        return {};
    }
    const platform::SceneObject& window = *ui->levelUpWindow;
    if (!Shut(window)) {
        // Collect only while the reward is still owed: the window is still fully open for a moment after it.
        return FullyGrown(window) && game->levelUpState ? "Collect" : "";
    }
    if (game->levelUpState) {
        return FullyGrown(ui->levelUP_button->Object()) ? "LevelUpButton" : "";
    }
    if (kind_ == Kind::Idle) {
        return {};
    }

    UpgradeContainer* chosen = nullptr;
    double best = 0.0;
    for (UpgradeContainer* panel : panels) {
        if (panel == nullptr || panel->curLevel >= panel->maxLevel) {
            continue;
        }
        const double cost = panel->GetCost();
        if (kind_ == Kind::Cheapest) {
            if (CanBuy(*panel, *game) && (chosen == nullptr || cost < best)) {
                chosen = panel;
                best = cost;
            }
            continue;
        }
        // Best return: the most added income per coin, whether or not it is affordable yet; the player
        // saves up for it rather than spending on a worse one.
        const double perCoin = cost > 0.0 ? AddedIncomeShare(panel->curUpgrade) / cost : 0.0;
        if (chosen == nullptr || perCoin > best) {
            chosen = panel;
            best = perCoin;
        }
    }
    if (chosen == nullptr || !CanBuy(*chosen, *game)) {
        return {};
    }
    return BuyControl(chosen->curUpgrade);
}

}  // namespace corvalen::app

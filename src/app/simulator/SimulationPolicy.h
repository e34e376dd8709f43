// What a simulated player presses next: every level-up as it comes, then an upgrade chosen by a buying policy.
// It only reads the running game and names a control, so every purchase goes through the real panel buttons.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/typeUpgrade.h"

namespace corvalen {
class UpgradeContainer;
}

namespace corvalen::platform {
class Engine;
}

namespace corvalen::app {

class SimulationPolicy {
public:
    enum class Kind { Cheapest, BestReturn, Idle };

    static std::optional<Kind> FromName(std::string_view name);
    static const char* Name(Kind kind);
    // The panel's buy control, as a script's press names it: "TicketBuy", "SpeedBuy", "VagonBuy", "StationBuy";
    // and the kind's word in the records ("ticket"). Both from the kind's row of UpgradeKinds.
    static std::string BuyControl(typeUpgrade upgrade);
    static const char* UpgradeName(typeUpgrade upgrade);

    explicit SimulationPolicy(Kind kind) : kind_(kind) {}
    Kind GetKind() const { return kind_; }

    // The control to press in this frame, or an empty text to let the frame pass. Level-ups come first: the
    // level-up button once it has grown in, then the window's Collect once it is fully open. Nothing is pressed
    // that something covers (an open window's backdrop takes every touch), as a player's finger could not.
    std::string NextPress(platform::Engine& engine, const std::vector<UpgradeContainer*>& panels) const;

    // Whether the HUD takes touches: the level-up window is shut and no backdrop lies over the controls.
    static bool DisplayFree(platform::Engine& engine);
    // Whether something is drawn over the control's centre, so a touch there would not reach it.
    static bool Covered(platform::Engine& engine, std::string_view control);

    // The income an upgrade's next level adds, as a share of the income now: fares are 2 x ticket level for
    // every car (the locomotive and each bought wagon) at every bought station, once a lap, and laps follow
    // the train's speed. 0 when the game is not running.
    static double AddedIncomeShare(typeUpgrade upgrade);

private:
    // The policy's choice before asking whether a finger can reach it.
    std::string Choose(const std::vector<UpgradeContainer*>& panels) const;

    Kind kind_;
};

}  // namespace corvalen::app

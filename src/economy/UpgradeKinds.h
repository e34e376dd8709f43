// Every upgrade kind the panels sell, one row each in the panels' order: its enumeration value, the names its
// panel and the simulator's records use, its panel's title, the level of the economy it raises, that level's
// stored key and rule (whose highest level is also the panel's maximum), and the rule of its cost. The economy's
// cost formulas, its load and save, the table of stored keys, the panels and their builder and the simulator
// read their kinds here, so a kind is described in one row.
#pragma once

#include <array>
#include <cstddef>

#include "economy/SaveKeys.h"
#include "economy/SavedStateCheck.h"
#include "economy/typeUpgrade.h"

namespace corvalen {

class GameController;

// The price of a kind's next level at level L and world W: a flat 3 below level 2; above it p = L^exponent and
// k = L x factor (a 32-bit product), then (p x k) x W, each step rounded to float; or, with the world inside the
// product, p x (L x W x factor).
struct UpgradeCost {
    float exponent = 1.0f;
    int factor = 1;
    bool worldInProduct = false;
};

struct UpgradeKind {
    typeUpgrade kind = typeUpgrade::ticket;
    // The panel's objects are named after it: "TicketPanel", "TicketName", "TicketCost", "TicketBuy".
    const char* name = "";
    // The kind in the simulator's records and milestones ("ticket_max").
    const char* word = "";
    // The panel's title, written before the level: "TICKET \n<size=30> 3 LVL.".
    const char* title = "";
    // The level of the economy the kind raises (starting at 1).
    int GameController::*level = nullptr;
    // The per-world key that level is stored under, and the rule a load checks it by.
    SaveKey<int> (*key)(int world) = nullptr;
    SaveRule rule = SaveRule::PanelLevel;
    UpgradeCost cost;
};

class UpgradeKinds {
public:
    static constexpr std::size_t Count = 4;

    // The kinds in the panels' order, left to right.
    static const std::array<UpgradeKind, Count>& Rows();
    // A kind's row, or nullptr for a value no row has.
    static const UpgradeKind* Find(typeUpgrade kind);
    static const UpgradeKind& Of(typeUpgrade kind);
    // The highest level a kind's panel sells in a scene with these bounds: the highest its stored level may hold
    // (HighestPanelLevel, or the line's wagons or stations; none without the line).
    static int Cap(const UpgradeKind& kind, const SavedStateCheck::Bounds& bounds);
};

}  // namespace corvalen

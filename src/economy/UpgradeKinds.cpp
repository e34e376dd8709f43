// The four kinds, as their panels stand left to right; only the station's price has the world inside its product.
#include "economy/UpgradeKinds.h"

#include <iterator>

#include "economy/GameController.h"

namespace corvalen {

namespace {

// Levels and keys are pointers, so one row serves any controller and world. At level 2, a ticket
// in world 1 costs 2^1.8 x (2 x 5), about 34.8; a station in world 2 costs 2^1.8 x (2 x 2 x 15),
// about 208.9.
const UpgradeKind Kinds[] = {
    {typeUpgrade::ticket,
     "Ticket",
     "ticket",
     "TICKET",
     &GameController::curLvlTicket,
     &SaveKeys::CurLvlTicket,
     SaveRule::PanelLevel,
     {1.8f, 5, false}},
    {typeUpgrade::speed,
     "Speed",
     "speed",
     "SPEED",
     &GameController::curLvlSpeed,
     &SaveKeys::CurLvlSpeed,
     SaveRule::PanelLevel,
     {1.35f, 3, false}},
    {typeUpgrade::vagon,
     "Vagon",
     "vagon",
     "RAILWAY CAR",
     &GameController::curLvlVagon,
     &SaveKeys::CurLvlVagon,
     SaveRule::VagonLevel,
     {1.5f, 10, false}},
    {typeUpgrade::station,
     "Station",
     "station",
     "STATION",
     &GameController::curLvlStation,
     &SaveKeys::CurLvlStation,
     SaveRule::StationLevel,
     {1.8f, 15, true}},
};
static_assert(std::size(Kinds) == UpgradeKinds::Count, "UpgradeKinds::Count counts the rows");

}  // namespace

const std::array<UpgradeKind, UpgradeKinds::Count>& UpgradeKinds::Rows() {
    static const std::array<UpgradeKind, Count> rows = std::to_array(Kinds);
    return rows;
}

const UpgradeKind* UpgradeKinds::Find(typeUpgrade kind) {
    // Iterating by reference makes the returned pointer refer to the static array, where it stays
    // valid, not to a loop copy.
    for (const UpgradeKind& row : Rows()) {
        if (row.kind == kind) {
            return &row;
        }
    }
    return nullptr;
}

// An unknown value gets the ticket row; callers that must notice it use Find.
const UpgradeKind& UpgradeKinds::Of(typeUpgrade kind) {
    const UpgradeKind* row = Find(kind);
    return row != nullptr ? *row : Rows().front();
}

// Chosen by the row's rule, not its kind. Six wagons cap the level at 6; an absent count caps it
// at 0, below the starting level of 1.
int UpgradeKinds::Cap(const UpgradeKind& kind, const SavedStateCheck::Bounds& bounds) {
    switch (kind.rule) {
        case SaveRule::VagonLevel:
            return bounds.wagons.value_or(0);
        case SaveRule::StationLevel:
            return bounds.stations.value_or(0);
        default:
            break;
    }
    return SavedStateCheck::HighestPanelLevel;
}

}  // namespace corvalen

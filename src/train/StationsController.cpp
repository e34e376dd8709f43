// The next station's purchase, bounded by the list.
#include "train/StationsController.h"

#include <string>

#include "economy/GameController.h"
#include "platform/base/Log.h"

namespace corvalen {

void StationsController::OnCreated() { PublishInstance(); }

void StationsController::OnDestroyed() {
    WithdrawInstance();
}

void StationsController::AddStation() {
    GameController* game = GameController::Instance;
    if (game == nullptr) {
        return;
    }
    // The level doubles as the index of the next station to buy. With 5 stations, level 4 buys the
    // last one and becomes 5, and a further call stops at the range check.
    const int index = game->curLvlStation;
    if (index < 0 || index >= static_cast<int>(allStation.size()) ||
        allStation[static_cast<std::size_t>(index)] == nullptr) {
        platform::Log::Write("StationsController.AddStation: index " + std::to_string(index) +
                             " is out of range of allStation (" + std::to_string(allStation.size()) +
                             " stations)");
        return;
    }
    // The level rises only after a purchase, so a refused call leaves it pointing at the same
    // entry.
    allStation[static_cast<std::size_t>(index)]->BuyMe();
    game->curLvlStation += 1;
}

}  // namespace corvalen

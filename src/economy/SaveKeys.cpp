// Names and defaults of the saved game state's keys.
// Per-world names end with the world number written in decimal, with nothing between prefix, id and world.
#include "economy/SaveKeys.h"

namespace corvalen {

namespace {

// The default 1 equals the lowest bound of the level ranges in SavedStateCheck, so an absent key
// loads without a correction or a log line.
SaveKey<int> PerWorldLevel(std::string_view prefix, int world) {
    return {std::string(prefix) + std::to_string(world), 1};
}

// Names stay distinct only while world is a single digit: id "1" in world 12 and id "11" in world
// 2 would both end in "112".
SaveKey<int> BoughtFlag(std::string_view prefix, std::string_view id, int world) {
    return {std::string(prefix) + std::string(id) + std::to_string(world), 0};
}

}  // namespace

SaveKey<int> SaveKeys::CurLvlPlayer() { return {"curLvlPlayer", 1}; }
// Digits without sign or separator, so SavedText::ParseNumber reads 12 whatever the culture.
SaveKey<std::string> SaveKeys::CurMoney() { return {"curMoney", "12"}; }
SaveKey<std::string> SaveKeys::CurMoneyEarn() { return {"curMoneyEarn", "0"}; }
SaveKey<std::string> SaveKeys::TimeWhenGameClose() { return {"TimeWhenGameClose", ""}; }
SaveKey<float> SaveKeys::MaximumTimeOffline() { return {"MaximumTimeOffline", 3600.0f}; }
SaveKey<std::string> SaveKeys::PrefsCulture() { return {"PrefsCulture", ""}; }
SaveKey<int> SaveKeys::LastWorld() { return {"LastWorld", 1}; }
SaveKey<int> SaveKeys::SoundOn() { return {"SoundOn", 1}; }

SaveKey<int> SaveKeys::CurLvlTicket(int world) { return PerWorldLevel("curLvlTicket_", world); }
SaveKey<int> SaveKeys::CurLvlSpeed(int world) { return PerWorldLevel("curLvlSpeed_", world); }
SaveKey<int> SaveKeys::CurLvlVagon(int world) { return PerWorldLevel("curLvlVagon_", world); }
// At the default level 1 StationBought already covers index 0, while VagonBought covers no wagon
// until level 2.
SaveKey<int> SaveKeys::CurLvlStation(int world) { return PerWorldLevel("curLvlStation_", world); }

// On loading, SavedStateCheck::Flag returns what the level buys and only logs a stored flag that
// disagrees.
SaveKey<int> SaveKeys::IsBuyedStation(std::string_view id, int world) {
    return BoughtFlag("IsBuyedStation_", id, world);
}
SaveKey<int> SaveKeys::IsBuyedVagon(std::string_view id, int world) { return BoughtFlag("IsBuyedVagon_", id, world); }

}  // namespace corvalen

// Names, defaults and rules of the saved game state's keys, and the table of them all.
// Per-world names end with the world number written in decimal, with nothing between prefix, id and world.
#include "economy/SaveKeys.h"

#include <cstdint>

#include "economy/UpgradeKinds.h"

namespace corvalen {

namespace {

// The world goes into the key's own field as well as into its name, so a check can ask which world
// the key belongs to without parsing the name.
SaveKey<int> PerWorldLevel(std::string_view prefix, int world) {
    return {std::string(prefix) + std::to_string(world), 1, world};
}

// Id and world run together, so names stay distinct only while every world number has the same
// count of digits: id "1" in world 12 and id "11" in world 2 would both end in "112".
SaveKey<int> BoughtFlag(std::string_view prefix, std::string_view id, int world) {
    return {std::string(prefix) + std::string(id) + std::to_string(world), 0, world};
}

template <typename T>
SavedKey RowOf(const SaveKey<T>& key, SaveRule rule) {
    SavedKey row;
    row.name = key.name;
    row.kind = SaveKey<T>::kind;
    // The branch must be chosen at compile time, because the cast to a 32-bit integer would not
    // compile for a text key. The checks read integers back as std::int32_t, so the default is
    // stored as exactly that type.
    if constexpr (std::is_same_v<T, int>) {
        row.defaultValue = static_cast<std::int32_t>(key.defaultValue);
    } else {
        row.defaultValue = key.defaultValue;
    }
    row.rule = rule;
    row.world = key.world;
    return row;
}

}  // namespace

SavedKey SaveKeys::Row(const SaveKey<int>& key, SaveRule rule) { return RowOf(key, rule); }
SavedKey SaveKeys::Row(const SaveKey<float>& key, SaveRule rule) { return RowOf(key, rule); }
SavedKey SaveKeys::Row(const SaveKey<std::string>& key, SaveRule rule) { return RowOf(key, rule); }

// Only the level key's name is kept in the row; LevelRowOf rebuilds the rest of that key from it.
SavedKey SaveKeys::FlagRow(const SaveKey<int>& key, const SaveKey<int>& levelKey, std::size_t index, SaveRule rule) {
    SavedKey row = RowOf(key, rule);
    row.levelKey = levelKey.name;
    row.index = index;
    return row;
}

// The default of 1 must match the one in PerWorldLevel, or a missing level would read differently
// through a flag than directly. Any rule but StationFlag counts as a wagon's, so pass flag rows
// only.
SavedKey SaveKeys::LevelRowOf(const SavedKey& flag) {
    const SaveKey<int> level{flag.levelKey, 1, flag.world};
    return RowOf(level, flag.rule == SaveRule::StationFlag ? SaveRule::StationLevel : SaveRule::VagonLevel);
}

std::vector<SavedKey> SaveKeys::Table(const Line& line) {
    std::vector<SavedKey> table = {
        Row(CurLvlPlayer(), SaveRule::PlayerLevel),
        Row(CurMoney(), SaveRule::Amount),
        Row(CurMoneyEarn(), SaveRule::Amount),
        Row(TimeWhenGameClose(), SaveRule::CloseTime),
        Row(MaximumTimeOffline(), SaveRule::Seconds),
        Row(PrefsCulture(), SaveRule::CultureName),
        Row(LastWorld(), SaveRule::World),
        Row(SoundOn(), SaveRule::OnOff),
        Row(VibrationOn(), SaveRule::OnOff),
        Row(LargerText(), SaveRule::OnOff),
        Row(ReducedMotion(), SaveRule::OnOff),
    };
    SavedKey address = Row(WebAddress(), SaveRule::Address);
    address.machine = true;
    table.push_back(std::move(address));
    for (const WorldRow& row : WorldTable::Rows) {
        const int world = row.id;
        for (const UpgradeKind& kind : UpgradeKinds::Rows()) {
            table.push_back(Row(kind.key(world), kind.rule));
        }
        // The identifier counts from 1 and the place from 0: the third station has i = 2,
        // identifier "3" and place 2, and counts as bought from station level 3 on.
        for (int i = 0; i < line.stations; ++i) {
            table.push_back(FlagRow(IsBuyedStation(std::to_string(i + 1), world), CurLvlStation(world),
                                    static_cast<std::size_t>(i), SaveRule::StationFlag));
        }
        // Wagons number the same way but need one level more, since level 1 buys none: wagon "1"
        // at place 0 counts as bought from wagon level 2 on.
        for (int i = 0; i < line.wagons; ++i) {
            table.push_back(FlagRow(IsBuyedVagon(std::to_string(i + 1), world), CurLvlVagon(world),
                                    static_cast<std::size_t>(i), SaveRule::VagonFlag));
        }
    }
    return table;
}

SaveKey<int> SaveKeys::CurLvlPlayer() { return {"curLvlPlayer", 1}; }
SaveKey<std::string> SaveKeys::CurMoney() { return {"curMoney", "12"}; }
SaveKey<std::string> SaveKeys::CurMoneyEarn() { return {"curMoneyEarn", "0"}; }
SaveKey<std::string> SaveKeys::TimeWhenGameClose() { return {"TimeWhenGameClose", ""}; }
SaveKey<float> SaveKeys::MaximumTimeOffline() { return {"MaximumTimeOffline", 3600.0f}; }
SaveKey<std::string> SaveKeys::PrefsCulture() { return {"PrefsCulture", ""}; }
// CheckChoice hands this default out without checking it again when it turns a stored world down,
// so it must name a world that is open from the start.
SaveKey<int> SaveKeys::LastWorld() { return {"LastWorld", 1}; }
SaveKey<int> SaveKeys::SoundOn() { return {"SoundOn", 1}; }
SaveKey<std::string> SaveKeys::WebAddress() { return {"WebAddress", ""}; }
SaveKey<int> SaveKeys::VibrationOn() { return {"VibrationOn", 1}; }
SaveKey<int> SaveKeys::LargerText() { return {"LargerText", 0}; }
SaveKey<int> SaveKeys::ReducedMotion() { return {"ReducedMotion", 0}; }

SaveKey<int> SaveKeys::CurLvlTicket(int world) { return PerWorldLevel("curLvlTicket_", world); }
SaveKey<int> SaveKeys::CurLvlSpeed(int world) { return PerWorldLevel("curLvlSpeed_", world); }
SaveKey<int> SaveKeys::CurLvlVagon(int world) { return PerWorldLevel("curLvlVagon_", world); }
SaveKey<int> SaveKeys::CurLvlStation(int world) { return PerWorldLevel("curLvlStation_", world); }

SaveKey<int> SaveKeys::IsBuyedStation(std::string_view id, int world) {
    return BoughtFlag("IsBuyedStation_", id, world);
}
SaveKey<int> SaveKeys::IsBuyedVagon(std::string_view id, int world) { return BoughtFlag("IsBuyedVagon_", id, world); }

}  // namespace corvalen

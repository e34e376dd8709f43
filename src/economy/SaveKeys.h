// Every key of the saved game state: how its name is built, the kind of its value, its default, the rule its value
// follows and what that rule depends on. Owners read and write only through these, so a name or a default is spelt
// in exactly one place; the load's checks, the import's check and the export all take their keys from Table().
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/store/PreferencesBackend.h"
#include "progress/WorldTable.h"

namespace corvalen {

// The three kinds of value the preferences store keeps.
enum class SaveKind { Integer, Float, Text };

// One key: its full name and what a reader gets when the key is absent. T is int, float or std::string.
template <typename T>
struct SaveKey {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                  "the store keeps integers, floats and texts only");
    static constexpr SaveKind kind = std::is_same_v<T, int>     ? SaveKind::Integer
                                     : std::is_same_v<T, float> ? SaveKind::Float
                                                                : SaveKind::Text;
    std::string name;
    T defaultValue;
    // The world whose scene reads the key (its number ends the name), or 0 for a key both worlds share.
    int world = 0;
};

// What a stored value must be for a load to take it as it is (SavedStateCheck holds each rule's check).
enum class SaveRule {
    PlayerLevel,  // 1..SavedStateCheck::HighestPlayerLevel
    PanelLevel,  // ticket and speed levels: 1..SavedStateCheck::HighestPanelLevel
    VagonLevel,  // 1..the wagons of the train
    StationLevel,  // 1..the stations of the line
    World,  // LastWorld: a world of WorldTable, and one that opens at a player level (2) only once it is reached
    OnOff,  // SoundOn, VibrationOn, LargerText, ReducedMotion: 0 or 1
    StationFlag,  // 0 or 1 as the station level has it: the first `level` stations are bought
    VagonFlag,  // 0 or 1 as the wagon level has it: the first `level - 1` wagons are bought
    Amount,  // a number text of a finite amount of at least 0
    CloseTime,  // a date-time text, or shorter than 3 characters for none
    CultureName,  // empty, or the name of a culture the game knows
    Seconds,  // a finite number of seconds of at least 0
    Address,  // WebAddress: empty, or an http:// or https:// address without blanks or a fragment
};

// One row of the table of stored keys.
struct SavedKey {
    using Value = platform::PreferencesBackend::Value;

    std::string name;
    SaveKind kind = SaveKind::Integer;
    Value defaultValue;
    SaveRule rule = SaveRule::PlayerLevel;
    // The world whose scene reads it, or 0 for every world. A key of a world that opens at a player level (world
    // 2) holds anything but its default only once the player level opens it: nobody reaches its panels before.
    int world = 0;
    // A bought flag: the level key it follows and the item's place on the line (0 for the first).
    std::string levelKey;
    std::size_t index = 0;
    // A setting of this machine, not of the game: no export or save code holds it, and an import keeps the value
    // the machine has.
    bool machine = false;
};

class SaveKeys {
public:
    // How many worlds keep keys of their own: one per row of the world table.
    static constexpr int Worlds = WorldTable::Count;

    // The line a world's scene builds: how many stations and wagons can be bought, which names its flags.
    struct Line {
        int stations = 0;
        int wagons = 0;
    };

    // Every key the game keeps, for every world of the world table, of scenes with this line; identifiers of stations and wagons are
    // "1" up to their count, in the order of the line.
    static std::vector<SavedKey> Table(const Line& line);
    // The rows of single keys, as the table holds them.
    static SavedKey Row(const SaveKey<int>& key, SaveRule rule);
    static SavedKey Row(const SaveKey<float>& key, SaveRule rule);
    static SavedKey Row(const SaveKey<std::string>& key, SaveRule rule);
    // A bought flag's row: the key, the level it follows, the item's place; StationFlag or VagonFlag.
    static SavedKey FlagRow(const SaveKey<int>& key, const SaveKey<int>& levelKey, std::size_t index, SaveRule rule);
    // The row of a level key that a flag row follows.
    static SavedKey LevelRowOf(const SavedKey& flag);

    // Shared by both worlds.
    static SaveKey<int> CurLvlPlayer();  // player level, 1
    static SaveKey<std::string> CurMoney();  // money balance as number text, "12"
    static SaveKey<std::string> CurMoneyEarn();  // earned since the last level-up, number text, "0"
    static SaveKey<std::string> TimeWhenGameClose();  // local time of the last save, date-time text, ""
    static SaveKey<float> MaximumTimeOffline();  // seconds of absence that still earn, 3600

    // The culture the number and date-time texts above were written in, by name ("de-DE"); written by
    // every saver of such a text next to it, so a later session in another culture still reads them right.
    // Absent in stores written before it existed: readers then try the current culture.
    static SaveKey<std::string> PrefsCulture();

    // The world the player was last in (1 or 2), written when a world scene starts, so the start-up scene
    // opens it again.
    static SaveKey<int> LastWorld();

    // Whether the sound cues play: 1 on, 0 off, set in the settings window. Only an exact 0 silences the game,
    // so a damaged value leaves the sound on.
    static SaveKey<int> SoundOn();
    static bool IsSoundOn(int stored) { return stored != 0; }

    // The settings window's other switches, 1 on and 0 off, read through the load's check (any other value reads
    // as the default): the phone's short buzz on a purchase and a level-up, on unless switched off; larger text
    // (every text a quarter larger) and reduced motion (windows and labels shown at their size at once, without
    // growing or bouncing), off unless switched on. A store without ReducedMotion starts from what the device asks
    // for (see AccessSettings).
    // The address of the web version that the settings window's TO PHONE shows as a QR code, set with
    // corvalen --web-address; empty until set. It names this machine's server, so it never travels with a save.
    static SaveKey<std::string> WebAddress();

    static SaveKey<int> VibrationOn();
    static SaveKey<int> LargerText();
    static SaveKey<int> ReducedMotion();
    static bool IsSwitchOn(int stored) { return stored == 1; }

    // One per world; the world number (1 or 2) ends the name: "curLvlTicket_1".
    static SaveKey<int> CurLvlTicket(int world);  // 1
    static SaveKey<int> CurLvlSpeed(int world);  // 1
    static SaveKey<int> CurLvlVagon(int world);  // 1
    static SaveKey<int> CurLvlStation(int world);  // 1

    // Bought flags, per station or wagon identifier and world: "IsBuyedStation_32" is station "3" in world 2.
    static SaveKey<int> IsBuyedStation(std::string_view id, int world);  // 0
    static SaveKey<int> IsBuyedVagon(std::string_view id, int world);  // 0

    // Booleans are stored as integers: 1 for true, 0 for false. Only an exact 1 reads as true, so a
    // damaged value never marks something as bought.
    static int FlagValue(bool value) { return value ? 1 : 0; }
    static bool IsFlagSet(int stored) { return stored == 1; }
};

}  // namespace corvalen

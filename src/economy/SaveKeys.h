// Every key of the saved game state: how its name is built, the kind of its value and its default.
// Owners read and write only through these, so a name or a default is spelt in exactly one place.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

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
};

class SaveKeys {
public:
    // Shared by both worlds.
    static SaveKey<int> CurLvlPlayer();                      // player level, 1
    static SaveKey<std::string> CurMoney();                  // money balance as number text, "12"
    static SaveKey<std::string> CurMoneyEarn();              // earned since the last level-up, number text, "0"
    static SaveKey<std::string> TimeWhenGameClose();         // local time of the last save, date-time text, ""
    static SaveKey<float> MaximumTimeOffline();              // seconds of absence that still earn, 3600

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

    // One per world; the world number (1 or 2) ends the name: "curLvlTicket_1".
    static SaveKey<int> CurLvlTicket(int world);             // 1
    static SaveKey<int> CurLvlSpeed(int world);              // 1
    static SaveKey<int> CurLvlVagon(int world);              // 1
    static SaveKey<int> CurLvlStation(int world);            // 1

    // Bought flags, per station or wagon identifier and world: "IsBuyedStation_32" is station "3" in world 2.
    static SaveKey<int> IsBuyedStation(std::string_view id, int world);  // 0
    static SaveKey<int> IsBuyedVagon(std::string_view id, int world);    // 0

    // Booleans are stored as integers: 1 for true, 0 for false. Only an exact 1 reads as true, so a
    // damaged value never marks something as bought.
    static int FlagValue(bool value) { return value ? 1 : 0; }
    static bool IsFlagSet(int stored) { return stored == 1; }
};

}  // namespace corvalen

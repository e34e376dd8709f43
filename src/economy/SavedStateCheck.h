// The checks a saved game passes on its way in, one per rule of the table of stored keys (SaveKeys::Table): money
// is a finite amount of at least zero, every level lies within what the game can sell and stays where its
// formulas are finite, the bought flags agree with the levels the player paid for, and a world that opens at a
// player level (world 2) holds progress only once the player level has opened it. The load corrects what fails a
// check; an import refuses it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "economy/SaveKeys.h"
#include "platform/locale/Culture.h"
#include "platform/store/Preferences.h"

namespace corvalen {

class SavedStateCheck {
public:
    using Value = SavedKey::Value;

    // The highest ticket and speed levels their panels sell.
    static constexpr int HighestPanelLevel = 100;
    // The highest player level. The level threshold's integer product, level × 10, is the first of the player
    // level's formulas to leave 32 bits (at 214748365); up to here the threshold and the reward, tripled too,
    // are finite single-precision numbers in both worlds, so a level-up stops here instead of going past it.
    static constexpr int HighestPlayerLevel = 214748364;

    // How many stations and wagons a scene's line has, which bounds the station and wagon levels; unbounded
    // where the scene has no line or no train.
    struct Bounds {
        std::optional<int> stations;
        std::optional<int> wagons;
    };
    // The running scene's: the stations controller's and the train's lists.
    static Bounds SceneBounds();
    static Bounds Of(const SaveKeys::Line& line);

    // The verdict on one stored value.
    struct Finding {
        // Empty when a load takes the value as it is; otherwise what is wrong, as it follows the key's name
        // ("holds 11, above its maximum 10").
        std::string problem;
        // What a load uses: the stored value itself, or what it corrects it to.
        Value used;
        // An amount's value as money (the Amount rule only).
        double amount = 0.0;
        bool Ok() const { return problem.empty(); }
    };
    // The stored value of another key, of whichever kind it is stored as; nullopt when it is absent.
    using Lookup = std::function<std::optional<Value>(const std::string& name)>;

    // One key's check, the same for a load and an import: `stored` is its value (nullopt when absent) and
    // `others` finds the keys its rule depends on. Texts are read in the culture the save records, then current.
    static Finding Check(const SavedKey& key, const std::optional<Value>& stored, const Lookup& others,
                         const Bounds& bounds, const platform::Culture& current);

    // A key's value as the store holds it, whatever its kind; nullopt when absent.
    static std::optional<Value> Stored(const platform::Preferences& prefs, std::string_view name);
    // The check of a key against the store and the running scene's bounds. When it corrects the value and
    // `report` is set, one log line names the key, what is wrong and what is used instead.
    static Finding Load(const platform::Preferences& prefs, const SavedKey& key, const platform::Culture& current,
                        bool report);

    // A level (the PlayerLevel, PanelLevel, VagonLevel or StationLevel rule) as a load uses it.
    static int LoadLevel(const platform::Preferences& prefs, const SaveKey<int>& key, SaveRule rule, bool report);
    // LastWorld and SoundOn as a load uses them; an out-of-range value reads as the default.
    static int LoadChoice(const platform::Preferences& prefs, const SaveKey<int>& key, SaveRule rule);
    // MaximumTimeOffline as a load uses it.
    static float LoadSeconds(const platform::Preferences& prefs, const SaveKey<float>& key);
    // Logs a recorded culture the game does not know (the readers then skip it).
    static void LoadCulture(const platform::Preferences& prefs);

    // What a level has bought: the first `stationLevel` stations, the first `vagonLevel - 1` wagons.
    static bool StationBought(std::size_t index, int stationLevel);
    static bool VagonBought(std::size_t index, int vagonLevel);

    // A bought flag (a FlagRow) as a load uses it: what its level, checked, has bought. A stored flag that says
    // otherwise, or holds anything but 0 or 1, gets one log line; so does an absent one the level buys, unless
    // the game gives that item anyway (the first station), since a new game never writes its key before the
    // first save.
    static bool LoadFlag(const platform::Preferences& prefs, const SavedKey& flag);

    // A balance or earned counter as a load reads it from its text, with the culture the save records
    // (`recordedCulture`, empty when none) and the current one; the finding names what is wrong, if anything.
    static Finding Amount(std::string_view stored, std::string_view recordedCulture, const platform::Culture& current);

    // The log line of a correction: "saved state: KEY PROBLEM; using USED".
    static void Report(const SavedKey& key, const Finding& finding);

    // A stored text as a log line shows it: quoted, escaped, and cut short past a few dozen bytes (QuotedText).
    static std::string Shown(std::string_view stored);
    // An http:// or https:// address with a host, of printable ASCII without blanks, at most MaxAddress long, and
    // without a fragment (the save code goes there).
    static constexpr std::size_t MaxAddress = 300;
    static bool IsWebAddress(std::string_view text);
};

}  // namespace corvalen

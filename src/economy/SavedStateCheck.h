// The checks a saved game passes on its way in: money is a finite amount of at least zero, every level lies
// within what the game can sell, and the bought flags agree with the levels the player paid for.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "economy/SaveKeys.h"
#include "platform/store/Preferences.h"

namespace corvalen {

class SavedStateCheck {
public:
    // The highest ticket and speed levels their panels sell.
    static constexpr int HighestPanelLevel = 100;

    // The values a level may take: from lowest up to highest, when it has a highest.
    struct Range {
        int lowest = 1;
        std::optional<int> highest;
    };
    static Range PlayerLevels();  // 1 and up
    static Range TicketLevels();  // 1..100
    static Range SpeedLevels();  // 1..100
    // 1..the wagons of the scene's train; 1 and up in a scene without a train.
    static Range VagonLevels();
    // 1..the stations of the scene's line; 1 and up in a scene without a stations controller.
    static Range StationLevels();

    // A stored level brought into its range. When it had to move and `report` is set, one log line names the
    // key, what it held and what is used instead.
    static int Level(const SaveKey<int>& key, int stored, const Range& range, bool report);
    // The same for the key as the store holds it; an absent key reads its default.
    static int LoadLevel(const platform::Preferences& prefs, const SaveKey<int>& key, const Range& range, bool report);

    // What a level has bought: the first `stationLevel` stations, the first `vagonLevel - 1` wagons.
    static bool StationBought(std::size_t index, int stationLevel);
    static bool VagonBought(std::size_t index, int vagonLevel);

    // A bought flag as the level has it (`bought`). A stored flag that says otherwise, or holds anything but
    // 0 or 1, gets one log line; so does an absent one the level buys, unless the game gives that item
    // anyway (`given`, station "1"), since a new game never writes its key before the first save.
    static bool Flag(const platform::Preferences& prefs, const SaveKey<int>& key, bool bought,
                     const SaveKey<int>& levelKey, int level, bool given = false);

    // A balance or earned counter as read from its text (nullopt when no culture read it). Anything but a
    // finite amount of at least zero is 0, with one log line.
    static double Money(const SaveKey<std::string>& key, std::string_view stored, std::optional<double> read);

    // A stored text as a log line shows it: quoted, escaped, and cut short past a few dozen bytes (QuotedText).
    static std::string Shown(std::string_view stored);
};

}  // namespace corvalen

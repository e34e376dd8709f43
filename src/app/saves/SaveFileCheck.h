// The checks an imported save passes before it may replace the store: every key is one the game keeps, of its
// kind, holding a value the game's own load checks take as it is, and no key the game's load would miss is
// left out, so an import never needs correcting.
#pragma once

#include <string>
#include <vector>

#include "economy/SaveKeys.h"
#include "platform/locale/Culture.h"
#include "platform/store/PreferencesBackend.h"

namespace corvalen::app {

class SaveFileCheck {
public:
    using Entry = platform::PreferencesBackend::Entry;

    // Empty when the entries may be imported; otherwise one line naming the first key at fault and why.
    // Texts are read as the game reads them: in the culture the save records, then in current.
    static std::string Problem(const std::vector<Entry>& entries, const platform::Culture& current);

    // What an export writes of a store: every key of the table the store holds, as the game's load takes it (a
    // value the load would correct is written corrected, a bought flag it would add is added), and no key the
    // game does not keep, so every export passes Problem. A store the load takes as it is exports unchanged.
    static std::vector<Entry> Exported(const std::vector<Entry>& stored, const platform::Culture& current);

    // What an import writes: the imported entries and, from the store it replaces, this machine's settings
    // (SavedKey::machine), which no export holds.
    static std::vector<Entry> WithMachineSettings(std::vector<Entry> imported, const std::vector<Entry>& current);

    // The line of the world scenes, which names the bought flags and bounds the station and wagon levels.
    static SaveKeys::Line SceneLine();
};

}  // namespace corvalen::app

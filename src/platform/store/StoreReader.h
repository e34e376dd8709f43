// Reading a store file and changing nothing: the export's way in. The game's own opening
// (SqlitePreferencesBackend::Load) moves a damaged file aside, restores a backup, creates a store where there is
// none and replays a -wal into the file; a reader that only copies the saved game out must do none of those.
#pragma once

#include <string>
#include <vector>

#include "platform/store/PreferencesBackend.h"

namespace corvalen::platform {

class StoreReader {
public:
    using Entry = PreferencesBackend::Entry;

    enum class Verdict {
        // Every entry was read, as the game's load reads them.
        Read,
        // No file, an empty one, or a database with nothing in it: there is no saved game.
        Missing,
        // What the game moves aside at its start: not a database, failing the integrity check, another layout.
        Damaged,
        // What the game refuses without touching: a newer layout, a file it may not read, an I/O error.
        Unreadable,
    };

    struct Result {
        Verdict verdict = Verdict::Unreadable;
        std::vector<Entry> entries;
        // Unless Read, why, as the end of "the store ...": "is not an SQLite database". One line: text that came
        // from SQLite or from the file is escaped.
        std::string reason;
        bool Ok() const { return verdict == Verdict::Read; }
    };

    // Reads the store at path. When a -wal with saves in it lies beside the file (a game that was killed), the
    // file and its -wal are copied to a private folder of the system's temporary folder and read there, so the
    // saves in the -wal are read and nothing is written beside the store; otherwise the file is read in place
    // as immutable, which opens no journal, takes no lock and writes nothing. The private folder is named
    // "corvalen-read-<process id>-XXXXXX"; one that a killed reader left is removed by the next reader.
    static Result Read(const std::string& path);
};

}  // namespace corvalen::platform

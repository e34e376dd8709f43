// The save code: the whole saved game as one short, URL-safe text a player copies, pastes or scans.
//
// Its bytes, written as base64url without padding:
//   the layout number (one byte), then the sections, then the CRC-32 of everything before it (4 bytes, little end).
// A section is a count (a varint) and that many values. Keys go by their place in the table of stored keys, never
// by name: the shared keys are section 0, and world W has three sections from 1 + 3 (W - 1): its levels, its
// station flags and its wagon flags, each in the table's order. A value is written as its key's kind has it:
//   an integer: the varint of its zigzag form plus 1;  a float: 1 then its 4 bytes (little end);
//   a text: the varint of its length plus 1, then its UTF-8 bytes;  a key the save does not hold: 0.
// A new key takes the next place of its section (a new world, the next three sections), so the table only grows
// at a section's end: a code written before it holds fewer values there, and its missing keys read as absent,
// exactly as a store written before the key existed. A code that holds more values than this build knows was
// written by a newer one and is refused. The layout number changes only when the bytes themselves mean something
// else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "economy/SaveKeys.h"
#include "platform/store/PreferencesBackend.h"

namespace corvalen::app {

class SaveCode {
public:
    using Entry = platform::PreferencesBackend::Entry;

    // The layout this build writes and reads.
    static constexpr int Format = 1;
    // Far beyond the longest real code (every key at its largest), small enough to refuse a pasted book.
    static constexpr std::size_t MaxCharacters = 4096;
    // The web page's address carries a code after this, in its fragment, which a browser never sends.
    static constexpr const char* Fragment = "#save=";

    // The code of the entries, whose keys are all rows of table and of their row's kind (as SaveFileCheck's
    // Exported gives them); a key the table does not hold is left out.
    static std::string Write(const std::vector<Entry>& entries, const std::vector<SavedKey>& table);

    struct Parsed {
        std::vector<Entry> entries;
        // Empty when the code was read; otherwise why not, as the end of "the code ...".
        std::string error;
        bool Ok() const { return error.empty(); }
    };
    // Reads a code Write made, surrounding blanks aside. A code with a character base64url has not, with
    // padding, cut short, of another layout or whose bytes do not match its checksum is refused with the reason.
    static Parsed Read(std::string_view code, const std::vector<SavedKey>& table);

    // The code of the bytes: the checksum appended and the whole in base64url. Write's last step.
    static std::string Seal(std::string bytes);
};

}  // namespace corvalen::app

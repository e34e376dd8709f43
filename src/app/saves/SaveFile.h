// The export file of a saved game: every stored key as a small, versioned, checksummed JSON text.
// A player carries it to another machine; reading it refuses anything that is not exactly what was written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PreferencesBackend.h"

namespace corvalen::app {

class SaveFile {
public:
    using Entry = platform::PreferencesBackend::Entry;

    // The layout this build writes and reads; a file of a later one is refused with the version named.
    static constexpr int Format = 1;
    // Far beyond any real save (a few dozen keys), small enough to read whole.
    static constexpr std::size_t MaxBytes = 1024 * 1024;
    // The name the settings window gives the file, on the desktop beside the store and in a browser as a download.
    static constexpr const char* WindowName = "corvalen-save.json";

    // The file's text: the entries sorted by key, one a line, then the checksum of them all.
    static std::string Write(std::vector<Entry> entries);

    struct Parsed {
        std::vector<Entry> entries;
        // Empty when the file was read; otherwise why not, as the end of "the file ...".
        std::string error;
        bool Ok() const { return error.empty(); }
    };
    // Reads a text Write made. A text that is not JSON, not a save of this game, of a later format, cut short,
    // or whose entries do not match its checksum is refused with the reason.
    static Parsed Read(std::string_view text);

    // CRC-32 of the entries in order, each as its key, kind and exact value (a float by its bits).
    static std::uint32_t Checksum(const std::vector<Entry>& entries);
    // CRC-32 (the one of zlib and PNG) of bytes.
    static std::uint32_t Crc32(std::string_view bytes);
};

}  // namespace corvalen::app

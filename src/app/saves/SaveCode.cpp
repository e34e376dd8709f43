// Writing and reading save codes. The reader trusts nothing before the checksum matches, and nothing after it
// that does not fill the sections exactly: every byte of a code is accounted for, so no two codes mean one game.
#include "app/saves/SaveCode.h"

#include <cstring>
#include <map>
#include <optional>

#include "app/saves/SaveFile.h"

namespace corvalen::app {

namespace {

using Entry = SaveCode::Entry;
using Value = platform::PreferencesBackend::Value;

// Seal writes four checksum bytes and Unseal cuts off this many, so the two have to change
// together.
constexpr std::size_t ChecksumBytes = 4;
// A character's position is its six-bit value. SixBits is the inverse and must keep the same
// order: A is 0, a is 26, 0 is 52, - is 62 and _ is 63.
constexpr const char* Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The sections of a table, each its keys in the table's order.
std::vector<std::vector<const SavedKey*>> Sections(const std::vector<SavedKey>& table) {
    // Codes hold no key names: a value is known only by its section and its place in it. Write and
    // ReadSections both take that layout from here, so reordering the table, or putting a key in
    // the middle of a section, changes what existing codes mean.
    std::vector<std::vector<const SavedKey*>> sections;
    for (const SavedKey& key : table) {
        // This machine's settings never travel with a save.
        if (key.machine) {
            continue;
        }
        std::size_t section = 0;
        if (key.world > 0) {
            const std::size_t part = key.rule == SaveRule::StationFlag ? 1 : key.rule == SaveRule::VagonFlag ? 2 : 0;
            // Section 0 holds the keys of no world, and each world has three after it: other keys,
            // station flags, vagon flags. A vagon flag of world 2 lands in 1 + 3 * 1 + 2 = 6.
            section = 1 + 3 * static_cast<std::size_t>(key.world - 1) + part;
        }
        // Growing up to the index leaves skipped sections empty but in place, so the numbers of
        // later ones do not shift.
        if (sections.size() <= section) {
            sections.resize(section + 1);
        }
        sections[section].push_back(&key);
    }
    return sections;
}

// Writes seven bits a byte, lowest first, with the top bit set on each byte but the last: 300
// becomes 0xAC 0x02.
void PutVarint(std::string& out, std::uint64_t value) {
    while (value >= 0x80u) {
        out += static_cast<char>((value & 0x7Fu) | 0x80u);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

// Folds the sign into the lowest bit, so small negative numbers stay short as varints: 0, -1, 1,
// -2 become 0, 1, 2, 3. The right shift spreads the sign bit over the whole word.
std::uint32_t Zigzag(std::int32_t value) {
    return (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31);
}

// The lowest bit becomes a mask of all zeros or all ones, in unsigned arithmetic: 3 gives 1 ^
// 0xFFFFFFFF, which is -2.
std::int32_t Unzigzag(std::uint32_t value) { return static_cast<std::int32_t>((value >> 1) ^ (~(value & 1u) + 1u)); }

// A leading zero byte means an absent key in every kind, so present values must start with
// something else: integers and text lengths are stored one higher, floats follow a 1. The value
// must already be of kind, since std::get throws on another type; Write sees to that.
void PutValue(std::string& out, SaveKind kind, const Value* value) {
    if (value == nullptr) {
        out += '\0';
        return;
    }
    switch (kind) {
        case SaveKind::Integer:
            // Widened to 64 bits before the one is added: the lowest 32-bit integer folds to
            // 0xFFFFFFFF, and a 32-bit sum would wrap to 0 and read as absent.
            PutVarint(out, static_cast<std::uint64_t>(Zigzag(std::get<std::int32_t>(*value))) + 1u);
            return;
        case SaveKind::Float: {
            out += '\1';
            std::uint32_t bits = 0;
            const float real = std::get<float>(*value);
            std::memcpy(&bits, &real, sizeof bits);
            // The float's exact bits go out lowest byte first by shifting, so the code does not
            // depend on the machine's byte order and nothing is rounded.
            for (int i = 0; i < 4; ++i) {
                out += static_cast<char>((bits >> (8 * i)) & 0xFFu);
            }
            return;
        }
        case SaveKind::Text: {
            const std::string& text = std::get<std::string>(*value);
            PutVarint(out, static_cast<std::uint64_t>(text.size()) + 1u);
            out += text;
            return;
        }
    }
}

std::string Base64Url(std::string_view bytes) {
    std::string out;
    // The length without padding, rounded up: 4 bytes need (16 + 2) / 3 = 6 characters.
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        out += Alphabet[(n >> 18) & 63u];
        out += Alphabet[(n >> 12) & 63u];
        out += Alphabet[(n >> 6) & 63u];
        out += Alphabet[n & 63u];
    }
    const std::size_t rest = bytes.size() - i;
    // One byte left over gives two characters and two give three. The unused low bits stay zero,
    // which FromBase64Url insists on.
    if (rest > 0) {
        std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) {
            n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        out += Alphabet[(n >> 18) & 63u];
        out += Alphabet[(n >> 12) & 63u];
        if (rest == 2) {
            out += Alphabet[(n >> 6) & 63u];
        }
    }
    return out;
}

int SixBits(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '-')
        return 62;
    if (c == '_')
        return 63;
    return -1;
}

// The bytes of a base64url text without padding, or why it is none. Bits left over at the end must be zero, so
// every code has one spelling and a changed last character is never taken for the same game.
std::optional<std::string> FromBase64Url(std::string_view text, std::string& error) {
    // The whole text is checked before any of it is decoded, so the loop below can cast SixBits
    // without meeting its -1.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (SixBits(text[i]) < 0) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            const std::string shown = c == '='                ? "\"=\" (a code has no padding)"
                                      : c >= 0x21 && c < 0x7F ? "\"" + std::string(1, text[i]) + "\""
                                                              : "a byte " + std::to_string(static_cast<int>(c));
            error = "holds " + shown + " at character " + std::to_string(i + 1) +
                    ", which no code has (only letters, digits, - and _)";
            return std::nullopt;
        }
    }
    // Four characters carry three bytes, so a remainder of one leaves six bits, too few for a
    // byte; no whole code has that length.
    if (text.size() % 4 == 1) {
        error = "is cut short (" + std::to_string(text.size()) + " characters); copy the whole code again";
        return std::nullopt;
    }
    std::string bytes;
    std::uint32_t bits = 0;
    int held = 0;
    for (const char c : text) {
        bits = (bits << 6) | static_cast<std::uint32_t>(SixBits(c));
        held += 6;
        // After each character 6, 4, 2 or 0 bits wait in the low end of bits. Older ones have been
        // written out already, so it does no harm that they are shifted off the top.
        if (held >= 8) {
            held -= 8;
            bytes += static_cast<char>((bits >> held) & 0xFFu);
        }
    }
    // "AB" decodes to one zero byte with 0001 left over and is refused; "AA" is the accepted
    // spelling of that byte.
    if ((bits & ((1u << held) - 1u)) != 0) {
        error = "was changed: its last character is one no code ends with";
        return std::nullopt;
    }
    return bytes;
}

// Reads values from the bytes between the layout number and the checksum.
class Reader {
public:
    // Only a view is kept, so the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return at_ == bytes_.size(); }

    // Gives nothing when the bytes end before one with a clear top bit, or when ten bytes pass
    // without one.
    std::optional<std::uint64_t> Varint() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (AtEnd()) {
                return std::nullopt;
            }
            const auto byte = static_cast<unsigned char>(bytes_[at_++]);
            value |= static_cast<std::uint64_t>(byte & 0x7Fu) << shift;
            if ((byte & 0x80u) == 0) {
                return value;
            }
        }
        return std::nullopt;
    }

    std::optional<std::string_view> Bytes(std::uint64_t count) {
        // Compared with what is left instead of adding count to at_, because a huge count from the
        // code could wrap the sum. at_ never passes the end, so the subtraction cannot wrap.
        if (count > bytes_.size() - at_) {
            return std::nullopt;
        }
        const std::string_view taken = bytes_.substr(at_, static_cast<std::size_t>(count));
        at_ += static_cast<std::size_t>(count);
        return taken;
    }

    // A value of kind; false when the bytes do not hold one. absent is set for a key the save does not hold.
    bool ValueOf(SaveKind kind, std::optional<Value>& value) {
        // True with value left empty means the key is absent; false means the bytes could not be
        // read. Callers have to tell the two apart.
        value.reset();
        if (kind == SaveKind::Float) {
            const auto tag = Bytes(1);
            if (!tag || (*tag)[0] > 1) {
                return false;
            }
            if ((*tag)[0] == 0) {
                return true;
            }
            const auto raw = Bytes(4);
            if (!raw) {
                return false;
            }
            std::uint32_t bits = 0;
            for (int i = 0; i < 4; ++i) {
                bits |= static_cast<std::uint32_t>(static_cast<unsigned char>((*raw)[static_cast<std::size_t>(i)]))
                        << (8 * i);
            }
            float real = 0.0f;
            std::memcpy(&real, &bits, sizeof real);
            value = real;
            return true;
        }
        // Integers and text both start with a varint one higher than the number or length it
        // stands for, so an empty text is 1 and only an absent key is 0.
        const auto head = Varint();
        if (!head) {
            return false;
        }
        if (*head == 0) {
            return true;
        }
        if (kind == SaveKind::Integer) {
            // Without this limit the cast below would drop the high bits and turn an impossible
            // number into a plausible one.
            if (*head - 1u > 0xFFFFFFFFu) {
                return false;
            }
            value = Unzigzag(static_cast<std::uint32_t>(*head - 1u));
            return true;
        }
        const auto text = Bytes(*head - 1u);
        if (!text) {
            return false;
        }
        value = std::string(*text);
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The code's bytes after its format number, once its text, length, checksum and format are found good; nothing,
// and error naming what is wrong, otherwise.
std::optional<std::string> Unseal(std::string_view code, std::string& error) {
    // Blanks picked up around a pasted code are dropped at both ends; one inside it is still
    // refused by FromBase64Url.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!code.empty() && blank(code.front())) {
        code.remove_prefix(1);
    }
    while (!code.empty() && blank(code.back())) {
        code.remove_suffix(1);
    }
    if (code.empty()) {
        error = "is empty; copy the code from the game it came from";
        return std::nullopt;
    }
    // Tested before decoding, so an enormous paste is turned away without being worked through.
    if (code.size() > SaveCode::MaxCharacters) {
        error = "is " + std::to_string(code.size()) + " characters long, longer than any save code (at most " +
                std::to_string(SaveCode::MaxCharacters) + "): it is not a Corvalen save code";
        return std::nullopt;
    }
    const std::optional<std::string> bytes = FromBase64Url(code, error);
    if (!bytes) {
        return std::nullopt;
    }
    // The shortest input that can go on is a format byte and a checksum. Anything less would wrap
    // the subtraction below or leave no body[0] to read.
    if (bytes->size() < 1 + ChecksumBytes) {
        error = "is cut short (" + std::to_string(code.size()) + " characters); copy the whole code again";
        return std::nullopt;
    }
    // The body still includes the format byte, so the checksum covers that too, just as Seal
    // computed it.
    const std::string_view body = std::string_view(*bytes).substr(0, bytes->size() - ChecksumBytes);
    std::uint32_t stored = 0;
    for (std::size_t i = 0; i < ChecksumBytes; ++i) {
        stored |= static_cast<std::uint32_t>(static_cast<unsigned char>((*bytes)[body.size() + i])) << (8 * i);
    }
    if (stored != SaveFile::Crc32(body)) {
        error =
            "does not match its checksum: a character was changed, or the code is cut short; copy the "
            "whole code again";
        return std::nullopt;
    }
    const int version = static_cast<unsigned char>(body[0]);
    // Looked at only once the checksum matches, so a mistyped code is reported as changed and not
    // as one from a newer version.
    if (version != SaveCode::Format) {
        error = version > SaveCode::Format ? "was written by a newer version of Corvalen (code format " +
                                                 std::to_string(version) + "; this version reads format " +
                                                 std::to_string(SaveCode::Format) + "): import it with that version"
                                           : "has no valid format number";
        return std::nullopt;
    }
    return std::string(body.substr(1));
}

// The keys the body holds, section by section in the table's order; false, and error naming the damage or the
// newer version, when it cannot be read whole.
bool ReadSections(std::string_view body, const std::vector<SavedKey>& table, std::vector<Entry>& entries,
                  std::string& error) {
    const std::vector<std::vector<const SavedKey*>> sections = Sections(table);
    Reader reader(body);
    // A code may end after any whole section: the keys of the sections it leaves out are simply
    // absent.
    for (std::size_t s = 0; !reader.AtEnd(); ++s) {
        const auto count = reader.Varint();
        if (!count) {
            error = "is damaged: section " + std::to_string(s + 1) + " has no count of its keys";
            return false;
        }
        // Sections beyond this version's table know no keys, so there only a count of 0 passes.
        const std::size_t known = s < sections.size() ? sections[s].size() : 0;
        // A smaller count is fine, since the section's remaining keys are absent. A larger one
        // cannot be skipped over: the kinds of the extra values are unknown, so their lengths are
        // too.
        if (*count > known) {
            error = "holds keys this version does not know (section " + std::to_string(s + 1) + " has " +
                    std::to_string(*count) + ", this version knows " + std::to_string(known) +
                    "): it was written by a newer version of Corvalen; import it with that version";
            return false;
        }
        for (std::size_t i = 0; i < *count; ++i) {
            const SavedKey& key = *sections[s][i];
            std::optional<Value> value;
            if (!reader.ValueOf(key.kind, value)) {
                error = "is damaged: the value of " + key.name + " does not end where the code does";
                return false;
            }
            if (value) {
                entries.push_back({key.name, std::move(*value)});
            }
        }
    }
    return true;
}

}  // namespace

// Expects the format number as the first of bytes. The checksum is added lowest byte first, the
// order in which Unseal puts it together.
std::string SaveCode::Seal(std::string bytes) {
    const std::uint32_t crc = SaveFile::Crc32(bytes);
    for (int i = 0; i < 4; ++i) {
        bytes += static_cast<char>((crc >> (8 * i)) & 0xFFu);
    }
    return Base64Url(bytes);
}

// Lays out the format number, then for each section a count and that many values. The table
// decides what is written: an entry whose key is not in it, or is a machine setting, is left out
// without an error.
std::string SaveCode::Write(const std::vector<Entry>& entries, const std::vector<SavedKey>& table) {
    std::map<std::string, const Value*> held;
    for (const Entry& entry : entries) {
        // Should a key come twice, the later entry wins. The map points into entries and copies no
        // values.
        held[entry.key] = &entry.value;
    }
    std::string bytes(1, static_cast<char>(Format));
    for (const std::vector<const SavedKey*>& section : Sections(table)) {
        // Keys the save does not hold at the end of a section need no place: a reader takes them as absent.
        std::size_t count = section.size();
        // With five keys in a section and only the second held, count drops to 2, and the first is
        // written as a single absent byte to keep the second in its place.
        while (count > 0 && held.find(section[count - 1]->name) == held.end()) {
            --count;
        }
        PutVarint(bytes, count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto found = held.find(section[i]->name);
            const Value* value = found == held.end() ? nullptr : found->second;
            // Compares the variant's index with the kind's number, so SaveKind must list its kinds
            // in the order of Value's types. A value of another type is written as absent.
            const bool ofKind = value == nullptr || value->index() == static_cast<std::size_t>(section[i]->kind);
            PutValue(bytes, section[i]->kind, ofKind ? value : nullptr);
        }
    }
    return Seal(std::move(bytes));
}

SaveCode::Parsed SaveCode::Read(std::string_view code, const std::vector<SavedKey>& table) {
    Parsed parsed;
    const std::optional<std::string> body = Unseal(code, parsed.error);
    // When Unseal fails it has already set the error, and the sections are not read.
    if (body && !ReadSections(*body, table, parsed.entries, parsed.error)) {
        // Values read before the damage was met are dropped, so a failed read never hands over
        // part of a game.
        parsed.entries.clear();
    }
    return parsed;
}

}  // namespace corvalen::app

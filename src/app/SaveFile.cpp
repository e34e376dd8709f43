// Writing and reading the export file. The reader is a strict JSON parser of its own (the file is small and its
// shape fixed), so a file damaged anywhere is refused rather than half read; the checksum catches edited values.
#include "app/SaveFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "app/GameStateDump.h"
#include "economy/SavedText.h"
#include "platform/locale/Culture.h"

namespace corvalen::app {

namespace {

using Entry = SaveFile::Entry;

// Turns a list of typed key/value entries into one JSON text and back. Write sorts the entries,
// prints each with its kind and closes with a checksum over the sorted list. Read goes the other
// way: JsonParser builds a tree of Json values, Read checks the game name, the format and the
// shape in that order, ReadEntry converts each item, and the checksum is computed anew over the
// result and compared. Both directions share ChecksumText, so they agree on what is covered. A
// refused text yields an error phrase and an empty entry list.
constexpr const char* GameName = "Corvalen";
// Value counts the outermost value as depth 0, so depth 16 is still read and 17 is refused. What
// Write produces reaches depth 3 (document, list, entry, value). The bound keeps a long run of
// opening brackets from exhausting the stack, since nested values are read by recursion.
constexpr int DeepestNesting = 16;

// CRC-32 worked a byte at a time: the low byte of the running value, mixed with the input byte,
// picks a table row that stands for eight single-bit steps. The usual test text "123456789" gives
// cbf43926, and an empty input gives 0.
std::uint32_t Crc32(std::string_view bytes) {
    // Filled by the lambda on the first call and kept for later ones; C++ makes the initialisation
    // of a local static thread-safe.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Fills the digits from the last to the first, so the result has eight of them with leading zeros:
// 26 becomes "0000001a". The lower case matters, because HexBits accepts no capitals and checksums
// are compared as text.
std::string Hex(std::uint32_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string text(8, '0');
    for (int i = 7; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = digits[value & 0xFu];
        value >>= 4;
    }
    return text;
}

// Copying the bytes is the defined way to see a float's bits; a pointer cast would break the
// aliasing rules.
std::uint32_t FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The shortest decimal that reads back as the same bits; otherwise (no finite number, or a negative zero) the
// bits themselves, so a value always comes back exactly as it was stored.
std::string FloatText(float value) {
    if (std::isfinite(value)) {
        const std::string decimal = GameStateDump::Number(value);
        const auto back = SavedText::ParseNumber(decimal, platform::Culture::Invariant());
        // Compares bits, not values: 0.0 == -0.0 is true, so a plain comparison would let a
        // negative zero lose its sign. The invariant culture keeps the result independent of the
        // player's settings.
        if (back && FloatBits(static_cast<float>(*back)) == FloatBits(value)) {
            return decimal;
        }
    }
    // The quotes make this a JSON string, which is how ReadEntry tells it from a decimal. Positive
    // infinity, for instance, is written as "bits:7f800000".
    return "\"bits:" + Hex(FloatBits(value)) + "\"";
}

std::string ChecksumText(const std::vector<Entry>& entries) { return "crc32:" + Hex(SaveFile::Checksum(entries)); }

// A parsed JSON value; numbers keep their text, so integers and floats are each read by their own rules.
struct Json {
    // Says which of the fields below hold something; the others stay at their defaults.
    enum class Type { Null, Boolean, Number, String, Array, Object } type = Type::Null;
    bool boolean = false;
    // A string's decoded characters, or a number exactly as it was spelled.
    std::string text;
    std::vector<Json> items;
    // An object's members as two lists of the same length: a list of pairs would hold Json while it is still
    // incomplete, which only some standard libraries accept.
    std::vector<std::string> memberNames;
    std::vector<Json> memberValues;

    // A linear search in file order, so the first of two equal names wins. The pointer leads into
    // memberValues and holds only while this value lives and its lists do not change.
    const Json* Member(std::string_view name) const {
        for (std::size_t i = 0; i < memberNames.size(); ++i) {
            if (memberNames[i] == name) {
                return &memberValues[i];
            }
        }
        return nullptr;
    }
};

// A recursive descent parser over one shared cursor, at_. Each reading method starts at the
// cursor, moves it past what it accepted, and returns false once a failure is recorded, which its
// callers pass straight up. An instance reads one text once, and it keeps a view of that text, so
// the caller must keep the characters alive.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    // The whole text as one value; on failure error() says what and where.
    std::optional<Json> Document() {
        Json value;
        if (!Value(value, 0)) {
            return std::nullopt;
        }
        // Write ends the text with a newline, so space after the value has to be skipped before
        // testing for leftovers.
        SkipSpace();
        if (at_ != text_.size()) {
            return Fail("has more after its end");
        }
        return value;
    }

    const std::string& Error() const { return error_; }
    bool EndedEarly() const { return endedEarly_; }

private:
    std::nullopt_t Fail(const std::string& what) {
        // The first failure is the one kept, so a later call cannot replace the message or its
        // position. Positions count from 1: a failure at cursor 0 reads "at byte 1".
        if (error_.empty()) {
            error_ = what + " (at byte " + std::to_string(at_ + 1) + ")";
        }
        return std::nullopt;
    }

    // Marks the text as cut off rather than wrong, which lets Read advise a new export. An empty
    // text ends here too and is reported as ending early at byte 1.
    bool Early() {
        endedEarly_ = true;
        Fail("ends early");
        return false;
    }

    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' ||
                                      text_[at_] == '\t')) {
            ++at_;
        }
    }

    bool Literal(std::string_view word) {
        if (text_.substr(at_, word.size()) == word) {
            at_ += word.size();
            return true;
        }
        // If everything left is a beginning of the word, the text was cut inside it: a text ending
        // in "tru" ends early, while "trux" is not JSON. With nothing left, the empty rest also
        // counts as cut.
        if (word.substr(0, text_.size() - at_) == text_.substr(at_)) {
            return Early();
        }
        Fail("is not JSON");
        return false;
    }

    // The first character alone decides the kind, and the method for that kind then reads from
    // that same character. Object and Array call back here with depth + 1, so the test at the top
    // covers each level before it is entered.
    bool Value(Json& out, int depth) {
        if (depth > DeepestNesting) {
            Fail("nests deeper than a save does");
            return false;
        }
        SkipSpace();
        if (at_ >= text_.size()) {
            return Early();
        }
        const char c = text_[at_];
        if (c == '{') {
            return Object(out, depth);
        }
        if (c == '[') {
            return Array(out, depth);
        }
        if (c == '"') {
            out.type = Json::Type::String;
            return String(out.text);
        }
        if (c == 't' || c == 'f') {
            out.type = Json::Type::Boolean;
            out.boolean = c == 't';
            return Literal(c == 't' ? "true" : "false");
        }
        if (c == 'n') {
            out.type = Json::Type::Null;
            return Literal("null");
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            out.type = Json::Type::Number;
            return Number(out.text);
        }
        Fail("is not JSON");
        return false;
    }

    // Finds where the number ends and copies its characters without converting them. The integer
    // part, a fraction after the point and an exponent each need at least one digit, so "1." and
    // "2e" are refused.
    bool Number(std::string& out) {
        const std::size_t start = at_;
        auto digits = [this] {
            const std::size_t from = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
                ++at_;
            }
            return at_ > from;
        };
        if (text_[at_] == '-') {
            ++at_;
        }
        bool ok = digits();
        if (ok && at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            ok = digits();
        }
        if (ok && at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
                ++at_;
            }
            ok = digits();
        }
        if (!ok) {
            // "-" as the last character is a cut text, "-x" a malformed number. A cut after a
            // complete digit, as in {"format": 1, passes here and is caught by the enclosing
            // object when it finds no closing brace.
            if (at_ >= text_.size()) {
                return Early();
            }
            Fail("holds a malformed number");
            return false;
        }
        out = std::string(text_.substr(start, at_ - start));
        return true;
    }

    // Encodes one code point in one to four bytes; U+00E9 takes the second branch and becomes C3
    // A9. The code must not be a surrogate, which String makes sure of before calling; the highest
    // value it can pass is 0x10FFFF.
    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool Hex4(std::uint32_t& code) {
        // Testing for all four digits up front lets the loop advance without further bounds
        // checks. A shorter rest is reported as a cut text, whatever it holds.
        if (at_ + 4 > text_.size()) {
            return Early();
        }
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[at_++];
            code <<= 4;
            if (h >= '0' && h <= '9') {
                code |= static_cast<std::uint32_t>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                code |= static_cast<std::uint32_t>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                code |= static_cast<std::uint32_t>(h - 'A' + 10);
            } else {
                Fail("holds a malformed \\u escape");
                return false;
            }
        }
        return true;
    }

    bool String(std::string& out) {
        ++at_;  // the opening quote
        out.clear();
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') {
                return true;
            }
            // JSON wants control characters escaped. The cast is needed where char is signed: the
            // bytes of a multi-byte UTF-8 character would otherwise be negative, compare below
            // 0x20 and be refused.
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("holds a control character inside a text");
                return false;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) {
                return Early();
            }
            const char escape = text_[at_++];
            switch (escape) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t code = 0;
                    if (!Hex4(code)) {
                        return false;
                    }
                    if (code >= 0xD800 && code < 0xDC00) {
                        std::uint32_t low = 0;
                        if (!Literal("\\u") || !Hex4(low)) {
                            return false;
                        }
                        if (low < 0xDC00 || low > 0xDFFF) {
                            Fail("holds a broken surrogate pair");
                            return false;
                        }
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code <= 0xDFFF) {
                        Fail("holds a broken surrogate pair");
                        return false;
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default:
                    Fail("holds an unknown escape");
                    return false;
            }
        }
        // The characters ran out before a closing quote.
        return Early();
    }

    bool Array(Json& out, int depth) {
        out.type = Json::Type::Array;
        ++at_;
        SkipSpace();
        // The empty list needs its own exit because the loop starts by reading a value. For the
        // same reason "[1,]" is refused: after the comma, Value meets the bracket.
        if (at_ < text_.size() && text_[at_] == ']') {
            ++at_;
            return true;
        }
        for (;;) {
            Json item;
            if (!Value(item, depth + 1)) {
                return false;
            }
            out.items.push_back(std::move(item));
            SkipSpace();
            if (at_ >= text_.size()) {
                return Early();
            }
            const char c = text_[at_++];
            if (c == ']') {
                return true;
            }
            if (c != ',') {
                Fail("is not JSON");
                return false;
            }
        }
    }

    bool Object(Json& out, int depth) {
        out.type = Json::Type::Object;
        ++at_;
        SkipSpace();
        if (at_ < text_.size() && text_[at_] == '}') {
            ++at_;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (at_ >= text_.size()) {
                return Early();
            }
            if (text_[at_] != '"') {
                Fail("is not JSON");
                return false;
            }
            std::string name;
            if (!String(name)) {
                return false;
            }
            SkipSpace();
            if (at_ >= text_.size()) {
                return Early();
            }
            if (text_[at_++] != ':') {
                Fail("is not JSON");
                return false;
            }
            Json value;
            if (!Value(value, depth + 1)) {
                return false;
            }
            // Both lists grow together, and only after the value was read whole, so they keep
            // equal lengths. A repeated name is stored again rather than merged, which is why
            // ReadEntry's count of two members notices it.
            out.memberNames.push_back(std::move(name));
            out.memberValues.push_back(std::move(value));
            SkipSpace();
            if (at_ >= text_.size()) {
                return Early();
            }
            const char c = text_[at_++];
            if (c == '}') {
                return true;
            }
            if (c != ',') {
                Fail("is not JSON");
                return false;
            }
        }
    }

    std::string_view text_;
    // Index of the next unread byte; it never passes the size of the text, which the substr calls
    // rely on.
    std::size_t at_ = 0;
    std::string error_;
    bool endedEarly_ = false;
};

// Reads the form Hex writes. The length is the caller's duty: ReadEntry passes exactly eight
// digits, while a longer text would push its leading digits out of the 32 bits.
std::optional<std::uint32_t> HexBits(std::string_view text) {
    std::uint32_t bits = 0;
    for (const char h : text) {
        bits <<= 4;
        if (h >= '0' && h <= '9') {
            bits |= static_cast<std::uint32_t>(h - '0');
        } else if (h >= 'a' && h <= 'f') {
            bits |= static_cast<std::uint32_t>(h - 'a' + 10);
        } else {
            return std::nullopt;
        }
    }
    return bits;
}

std::optional<std::int32_t> WholeNumber(const std::string& text) {
    std::size_t at = text[0] == '-' ? 1 : 0;
    // At most ten digits can be in range, and stopping there keeps the sum far from overflowing a
    // long long. Ten digits may still be too many, as in 9999999999, so the range is tested at the
    // end.
    if (at >= text.size() || text.size() - at > 10) {
        return std::nullopt;
    }
    long long value = 0;
    for (; at < text.size(); ++at) {
        // A point or an exponent is refused even when the value is whole: "1.0" and "1e3" are no
        // integers here.
        if (text[at] < '0' || text[at] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[at] - '0');
    }
    value = text[0] == '-' ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// One entry of "keys": {"key": NAME, KIND: VALUE} with KIND one of integer, float, text.
std::string ReadEntry(const Json& item, std::size_t index, Entry& out) {
    const std::string where = "entry " + std::to_string(index + 1) + " of \"keys\"";
    // With exactly two members, one of them "key", at most one kind can be present, and the order
    // of the tests below does not decide anything. An extra member is refused instead of ignored.
    if (item.type != Json::Type::Object || item.memberNames.size() != 2) {
        return where + " is not {\"key\": NAME, KIND: VALUE}";
    }
    const Json* key = item.Member("key");
    if (key == nullptr || key->type != Json::Type::String || key->text.empty()) {
        return where + " has no key name";
    }
    out.key = key->text;
    const std::string named = where + " (\"" + out.key + "\")";
    if (const Json* integer = item.Member("integer")) {
        const auto value = integer->type == Json::Type::Number ? WholeNumber(integer->text) : std::nullopt;
        if (!value) {
            return named + " is not a whole number from -2147483648 to 2147483647";
        }
        out.value = *value;
        return {};
    }
    if (const Json* real = item.Member("float")) {
        if (real->type == Json::Type::String) {
            // A value that is no finite number travels as its bits, so the checksum still matches it.
            const auto bits = real->text.size() == 13 && real->text.rfind("bits:", 0) == 0
                                  ? HexBits(real->text.substr(5))
                                  : std::nullopt;
            if (!bits) {
                return named + " is not a number a float can hold";
            }
            float value = 0.0f;
            std::memcpy(&value, &*bits, sizeof value);
            out.value = value;
            return {};
        }
        const auto value = real->type == Json::Type::Number
                               ? SavedText::ParseNumber(real->text, platform::Culture::Invariant())
                               : std::nullopt;
        // The number is parsed wider than it is stored: 1e39 parses, but becomes infinite as a
        // float and is refused. A real infinity arrives in the "bits:" form above.
        if (!value || std::isinf(static_cast<float>(*value))) {
            return named + " is not a number a float can hold";
        }
        out.value = static_cast<float>(*value);
        return {};
    }
    if (const Json* text = item.Member("text")) {
        if (text->type != Json::Type::String) {
            return named + " is not a text";
        }
        out.value = text->text;
        return {};
    }
    return named + " has no value of kind integer, float or text";
}

}  // namespace

// Hashes a plain text built from the entries, not the JSON, so spacing in the file plays no part
// but the order of the entries does. Format is part of that text: a new format number gives the
// same entries another checksum.
std::uint32_t SaveFile::Checksum(const std::vector<Entry>& entries) {
    // Unit and record separators cannot occur in a key, so no two different lists share this text.
    std::string canonical = std::string(GameName) + " save " + std::to_string(Format) + "\n";
    for (const Entry& entry : entries) {
        canonical += entry.key;
        canonical += '\x1f';
        // A letter for the kind keeps equal-looking values apart: integer 5 adds "i5", float 5
        // adds "f40a00000" and the text "5" adds "t1:5". Floats go in by their bits, so no decimal
        // spelling can alter the sum.
        if (const auto* integer = std::get_if<std::int32_t>(&entry.value)) {
            canonical += "i" + std::to_string(*integer);
        } else if (const auto* real = std::get_if<float>(&entry.value)) {
            canonical += "f" + Hex(FloatBits(*real));
        } else {
            // The length in front lets a text hold the separator characters itself without
            // blurring where it ends.
            canonical += "t" + std::to_string(std::get<std::string>(entry.value).size()) + ":";
            canonical += std::get<std::string>(entry.value);
        }
        canonical += '\x1e';
    }
    return Crc32(canonical);
}

// Takes its own copy, so sorting leaves the caller's list alone. The sort must come before the
// checksum, because Read sums the entries in the order it finds them. Two entries with one key are
// written as given, and Read would refuse the result.
std::string SaveFile::Write(std::vector<Entry> entries) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    std::string out = "{\n  \"game\": \"" + std::string(GameName) + "\",\n  \"format\": " + std::to_string(Format) +
                      ",\n  \"keys\": [\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        out += "    {\"key\": " + GameStateDump::Quote(entry.key) + ", ";
        if (const auto* integer = std::get_if<std::int32_t>(&entry.value)) {
            out += "\"integer\": " + std::to_string(*integer);
        } else if (const auto* real = std::get_if<float>(&entry.value)) {
            out += "\"float\": " + FloatText(*real);
        } else {
            out += "\"text\": " + GameStateDump::Quote(std::get<std::string>(entry.value));
        }
        // The last entry gets no comma, which the parser would refuse. An empty list skips the
        // loop and leaves only space between the brackets, which reads back as no entries.
        out += i + 1 < entries.size() ? "},\n" : "}\n";
    }
    out += "  ],\n  \"checksum\": \"" + ChecksumText(entries) + "\"\n}\n";
    return out;
}

SaveFile::Parsed SaveFile::Read(std::string_view text) {
    Parsed parsed;
    // Tested before parsing, so an oversized text costs no more than this comparison.
    if (text.size() > MaxBytes) {
        parsed.error = "is larger than any save (" + std::to_string(text.size()) + " bytes): it is not a Corvalen save";
        return parsed;
    }
    JsonParser parser(text);
    const std::optional<Json> document = parser.Document();
    if (!document) {
        // Errors are phrases without a subject, for a caller to put the name of the file in front.
        parsed.error = parser.EndedEarly() ? "is cut short: it " + parser.Error() + "; export the save again"
                                           : "is not a Corvalen save: it " + parser.Error();
        return parsed;
    }
    // The name comes before the other checks, so some unrelated JSON file is told apart from a
    // damaged save.
    const Json* game = document->type == Json::Type::Object ? document->Member("game") : nullptr;
    if (game == nullptr || game->type != Json::Type::String || game->text != GameName) {
        parsed.error = "is not a Corvalen save: it has no \"game\": \"Corvalen\"";
        return parsed;
    }
    const Json* format = document->Member("format");
    const auto version = format != nullptr && format->type == Json::Type::Number ? WholeNumber(format->text)
                                                                                 : std::nullopt;
    if (!version || *version < 1) {
        parsed.error = "has no valid \"format\" number";
        return parsed;
    }
    // Decided before "keys" and "checksum" are looked at, so a later format may shape those
    // differently and still get this message, as long as it keeps "game" and "format".
    if (*version > Format) {
        parsed.error = "was written by a newer version of Corvalen (save format " + std::to_string(*version) +
                       "; this version reads format " + std::to_string(Format) + "): import it with that version";
        return parsed;
    }
    const Json* keys = document->Member("keys");
    const Json* checksum = document->Member("checksum");
    if (keys == nullptr || keys->type != Json::Type::Array) {
        parsed.error = "has no \"keys\" list";
        return parsed;
    }
    if (checksum == nullptr || checksum->type != Json::Type::String) {
        parsed.error = "has no \"checksum\"";
        return parsed;
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < keys->items.size(); ++i) {
        Entry entry;
        if (std::string problem = ReadEntry(keys->items[i], i, entry); !problem.empty()) {
            parsed.error = "is damaged: its " + problem;
            // Entries read before the problem are dropped, so an error never comes with half a
            // list.
            parsed.entries.clear();
            return parsed;
        }
        // The set compares with every earlier key, not just the one before, and stores a copy, so
        // the entry can still be moved into the result below.
        if (!seen.insert(entry.key).second) {
            parsed.error = "is damaged: it holds the key \"" + entry.key + "\" twice";
            parsed.entries.clear();
            return parsed;
        }
        parsed.entries.push_back(std::move(entry));
    }
    const std::string expected = ChecksumText(parsed.entries);
    // Compared as text, prefix and case included. An entry that was edited, removed or moved to
    // another place in the list gives a different sum.
    if (checksum->text != expected) {
        parsed.error = "was changed after it was exported: its checksum " + checksum->text +
                       " does not match its keys; export the save again from the game it came from";
        parsed.entries.clear();
    }
    return parsed;
}

}  // namespace corvalen::app

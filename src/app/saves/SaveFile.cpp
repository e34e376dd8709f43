// Writing and reading the export file. The reader takes the text through nlohmann's JSON parser, held strictly to
// JSON and to a save's shape, so a file damaged anywhere is refused rather than half read; the checksum catches
// edited values.
#include "app/saves/SaveFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "app/script/GameStateDump.h"
#include "economy/text/NumberText.h"
#include "platform/base/QuotedText.h"
#include "platform/locale/Culture.h"

#include <nlohmann/json.hpp>

namespace corvalen::app {

namespace {

using Entry = SaveFile::Entry;

constexpr const char* GameName = "Corvalen";
constexpr std::size_t DeepestNesting = 16;

std::uint32_t Crc32Of(std::string_view bytes) {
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

std::string Hex(std::uint32_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string text(8, '0');
    for (int i = 7; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = digits[value & 0xFu];
        value >>= 4;
    }
    return text;
}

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
        const auto back = NumberText::Parse(decimal, platform::Culture::Invariant());
        if (back && FloatBits(static_cast<float>(*back)) == FloatBits(value)) {
            return decimal;
        }
    }
    return "\"bits:" + Hex(FloatBits(value)) + "\"";
}

std::string ChecksumText(const std::vector<Entry>& entries) { return "crc32:" + Hex(SaveFile::Checksum(entries)); }

// A parsed JSON value; numbers keep their text, so integers and floats are each read by their own rules.
struct Json {
    enum class Type { Null, Boolean, Number, String, Array, Object } type = Type::Null;
    bool boolean = false;
    std::string text;
    std::vector<Json> items;
    // An object's members as two lists of the same length: a list of pairs would hold Json while it is still
    // incomplete, which only some standard libraries accept.
    std::vector<std::string> memberNames;
    std::vector<Json> memberValues;

    const Json* Member(std::string_view name) const {
        for (std::size_t i = 0; i < memberNames.size(); ++i) {
            if (memberNames[i] == name) {
                return &memberValues[i];
            }
        }
        return nullptr;
    }
};

// Builds a Json from nlohmann's parse events. The library holds the text to JSON's grammar (numbers in JSON's
// own form, escapes, UTF-8, nothing after the end); this adds what a save never has: a member twice in one
// object, or nesting deeper than a save's.
class JsonBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit JsonBuilder(std::string_view text) : text_(text) {}

    Json document;
    std::string error;
    bool endedEarly = false;

    bool null() override { return Put(Json{}); }
    bool boolean(bool value) override {
        Json json;
        json.type = Json::Type::Boolean;
        json.boolean = value;
        return Put(std::move(json));
    }
    bool number_integer(number_integer_t value) override { return Number(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Number(std::to_string(value)); }
    bool number_float(number_float_t, const string_t& text) override { return Number(text); }
    bool string(string_t& value) override {
        Json json;
        json.type = Json::Type::String;
        json.text = std::move(value);
        return Put(std::move(json));
    }
    bool binary(binary_t&) override { return Fail("is not JSON"); }
    bool start_object(std::size_t) override { return Open(Json::Type::Object); }
    bool key(string_t& name) override {
        Json& object = *open_.back();
        if (std::find(object.memberNames.begin(), object.memberNames.end(), name) != object.memberNames.end()) {
            return Fail("holds the member " + platform::QuotedText::Of(name) + " twice in one object");
        }
        object.memberNames.push_back(std::move(name));
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::Type::Array); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        if (!error.empty()) {
            return false;
        }
        if (complete_) {
            return Fail("has more after its end (at byte " + std::to_string(position) + ")");
        }
        // The reader stops where the text stops when the text is cut short.
        if (position >= text_.size()) {
            endedEarly = true;
            return Fail("ends early");
        }
        return Fail("is not JSON (at byte " + std::to_string(position) + ")");
    }

private:
    bool Fail(const std::string& what) {
        if (error.empty()) {
            error = what;
        }
        return false;
    }

    bool Number(std::string text) {
        Json json;
        json.type = Json::Type::Number;
        json.text = std::move(text);
        return Put(std::move(json));
    }

    // A value where the parse stands: the document, the next item of an array, or the value of the last key.
    Json* Place(Json value) {
        if (open_.empty()) {
            document = std::move(value);
            return &document;
        }
        Json& parent = *open_.back();
        if (parent.type == Json::Type::Array) {
            parent.items.push_back(std::move(value));
            return &parent.items.back();
        }
        parent.memberValues.push_back(std::move(value));
        return &parent.memberValues.back();
    }

    bool Put(Json value) {
        Place(std::move(value));
        complete_ = open_.empty();
        return true;
    }

    bool Open(Json::Type type) {
        if (open_.size() >= DeepestNesting) {
            return Fail("nests deeper than a save does");
        }
        Json json;
        json.type = type;
        open_.push_back(Place(std::move(json)));
        return true;
    }

    bool Close() {
        open_.pop_back();
        complete_ = open_.empty();
        return true;
    }

    std::string_view text_;
    // The objects and arrays being read, outermost first. Each points into its parent, which takes no more
    // members or items while a child is open, so the pointers stay valid.
    std::vector<Json*> open_;
    bool complete_ = false;
};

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
    if (at >= text.size() || text.size() - at > 10) {
        return std::nullopt;
    }
    long long value = 0;
    for (; at < text.size(); ++at) {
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
                               ? NumberText::Parse(real->text, platform::Culture::Invariant())
                               : std::nullopt;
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

std::uint32_t SaveFile::Checksum(const std::vector<Entry>& entries) {
    // Unit and record separators cannot occur in a key, so no two different lists share this text.
    std::string canonical = std::string(GameName) + " save " + std::to_string(Format) + "\n";
    for (const Entry& entry : entries) {
        canonical += entry.key;
        canonical += '\x1f';
        if (const auto* integer = std::get_if<std::int32_t>(&entry.value)) {
            canonical += "i" + std::to_string(*integer);
        } else if (const auto* real = std::get_if<float>(&entry.value)) {
            canonical += "f" + Hex(FloatBits(*real));
        } else {
            canonical += "t" + std::to_string(std::get<std::string>(entry.value).size()) + ":";
            canonical += std::get<std::string>(entry.value);
        }
        canonical += '\x1e';
    }
    return Crc32Of(canonical);
}

std::uint32_t SaveFile::Crc32(std::string_view bytes) { return Crc32Of(bytes); }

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
        out += i + 1 < entries.size() ? "},\n" : "}\n";
    }
    out += "  ],\n  \"checksum\": \"" + ChecksumText(entries) + "\"\n}\n";
    return out;
}

SaveFile::Parsed SaveFile::Read(std::string_view text) {
    Parsed parsed;
    if (text.size() > MaxBytes) {
        parsed.error = "is larger than any save (" + std::to_string(text.size()) + " bytes): it is not a Corvalen save";
        return parsed;
    }
    JsonBuilder builder(text);
    // A byte-order mark is no part of JSON, though the library would step over one.
    const bool marked = text.substr(0, 3) == "\xEF\xBB\xBF";
    if (marked || !nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) {
        const std::string why = marked ? "is not JSON (at byte 1)" : builder.error;
        parsed.error = builder.endedEarly ? "is cut short: it " + why + "; export the save again"
                                          : "is not a Corvalen save: it " + why;
        return parsed;
    }
    const std::optional<Json> document = std::move(builder.document);
    const Json* game = document->type == Json::Type::Object ? document->Member("game") : nullptr;
    if (game == nullptr || game->type != Json::Type::String || game->text != GameName) {
        parsed.error = "is not a Corvalen save: it has no \"game\": \"Corvalen\"";
        return parsed;
    }
    const Json* format = document->Member("format");
    const auto version =
        format != nullptr && format->type == Json::Type::Number ? WholeNumber(format->text) : std::nullopt;
    if (!version || *version < 1) {
        parsed.error = "has no valid \"format\" number";
        return parsed;
    }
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
            parsed.entries.clear();
            return parsed;
        }
        if (!seen.insert(entry.key).second) {
            parsed.error = "is damaged: it holds the key \"" + entry.key + "\" twice";
            parsed.entries.clear();
            return parsed;
        }
        parsed.entries.push_back(std::move(entry));
    }
    const std::string expected = ChecksumText(parsed.entries);
    if (checksum->text != expected) {
        parsed.error = "was changed after it was exported: its checksum " + checksum->text +
                       " does not match its keys; export the save again from the game it came from";
        parsed.entries.clear();
    }
    return parsed;
}

}  // namespace corvalen::app

// The built-in culture table and the mapping from POSIX locale names to it.
// Patterns and separators are those each culture conventionally uses for its short date and long time.
#include "platform/locale/Culture.h"

#include <cstdlib>

#include "platform/base/Log.h"

namespace corvalen::platform {

namespace {

// U+00A0 NO-BREAK SPACE and U+202F NARROW NO-BREAK SPACE, as UTF-8.
constexpr const char* NoBreakSpace = "\xC2\xA0";
constexpr const char* NarrowNoBreakSpace = "\xE2\x80\xAF";

const std::vector<Culture>& Table() {
    // Built on the first call and kept until the program ends, so the references, pointers and
    // string views handed out by Culture's lookups stay valid. The invariant culture has to remain
    // the first row, because Invariant() returns the front. The values of a row follow the
    // declaration order of Culture's members.
    static const std::vector<Culture> table = {
        {"invariant", ".", ",", "-", "MM/dd/yyyy", "HH:mm:ss", "AM", "PM"},
        {"en-US", ".", ",", "-", "M/d/yyyy", "h:mm:ss tt", "AM", "PM"},
        {"en-GB", ".", ",", "-", "dd/MM/yyyy", "HH:mm:ss", "am", "pm"},
        {"de-DE", ",", ".", "-", "dd.MM.yyyy", "HH:mm:ss", "", ""},
        {"fr-FR", ",", NarrowNoBreakSpace, "-", "dd/MM/yyyy", "HH:mm:ss", "", ""},
        {"ru-RU", ",", NoBreakSpace, "-", "dd.MM.yyyy", "H:mm:ss", "", ""},
        {"ja-JP", ".", ",", "-", "yyyy/MM/dd", "H:mm:ss", "\xE5\x8D\x88\xE5\x89\x8D", "\xE5\x8D\x88\xE5\xBE\x8C"},
    };
    return table;
}

// Works on ASCII alone and ignores the C locale, so bytes of multi-byte UTF-8 characters pass
// through unchanged.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive, with '_' and '-' taken as the same character.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] == '_' ? '-' : AsciiLower(a[i]);
        const char y = b[i] == '_' ? '-' : AsciiLower(b[i]);
        if (x != y) {
            return false;
        }
    }
    return true;
}

// "de_DE.UTF-8@euro" -> "de_DE".
std::string_view LocaleBase(std::string_view locale) {
    // Cuts at whichever of '.' and '@' comes first, so "C.UTF-8" becomes "C". The result is a view
    // into the argument and must not outlive it.
    const std::size_t end = locale.find_first_of(".@");
    return end == std::string_view::npos ? locale : locale.substr(0, end);
}

}  // namespace

const Culture& Culture::Invariant() { return Table().front(); }

const Culture* Culture::Find(std::string_view name) {
    for (const Culture& culture : Table()) {
        // The whole name has to match: "DE_de" finds de-DE, but a bare "de" finds nothing.
        if (SameName(culture.name, name)) {
            return &culture;
        }
    }
    return nullptr;
}

std::vector<std::string_view> Culture::Names() {
    std::vector<std::string_view> names;
    for (const Culture& culture : Table()) {
        names.emplace_back(culture.name);
    }
    return names;
}

std::string Culture::NamesList() {
    std::string list;
    for (const Culture& culture : Table()) {
        if (!list.empty()) {
            list += ", ";
        }
        list += culture.name;
    }
    return list;
}

const Culture& Culture::FromEnvironment(const EnvironmentGetter& readVariable) {
    // The first variable with a non-empty value settles the result, even when its culture is
    // unknown. With LC_ALL=es_ES and LANG=de_DE the answer is invariant, since LANG is not
    // reached.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG"}) {
        const std::optional<std::string> value = readVariable(variable);
        if (!value || value->empty()) {
            continue;
        }
        // base points into value, which lives until the end of this loop pass. The comparison with
        // "C" and "POSIX" is exact in case, unlike the lookup in Find.
        const std::string_view base = LocaleBase(*value);
        if (base == "C" || base == "POSIX") {
            return Invariant();
        }
        if (const Culture* culture = Find(base)) {
            return *culture;
        }
        Log::Write("culture: " + std::string(variable) + "=" + *value +
                   " is not a built-in culture; using the invariant culture (pick one with --culture NAME: " +
                   NamesList() + ")");
        return Invariant();
    }
    return Invariant();
}

const Culture& Culture::FromEnvironment() {
    return FromEnvironment([](const char* variable) -> std::optional<std::string> {
        // getenv returns null for a variable that is not set, and a std::string must not be built
        // from null. A variable set to nothing comes back as an empty string, which the caller
        // skips just like a missing one.
        const char* value = std::getenv(variable);
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    });
}

}  // namespace corvalen::platform

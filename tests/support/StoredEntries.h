// What a store holds, in forms a test compares: its entries as texts in key order, so two games or two stores
// compare as lists and a difference names the entry.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/PreferencesBackend.h"
#include "platform/store/SqlitePreferencesBackend.h"

namespace corvalen::testing {

// How a value reads: Kind as "integer 7", "float 1.500000", "text abc"; Literal as 7, 1.500000f, "abc".
enum class ValueForm { Kind, Literal };

inline std::string ValueText(const platform::PreferencesBackend::Value& value, ValueForm form) {
    const bool literal = form == ValueForm::Literal;
    if (const auto* integer = std::get_if<std::int32_t>(&value)) {
        return (literal ? "" : "integer ") + std::to_string(*integer);
    }
    if (const auto* real = std::get_if<float>(&value)) {
        return literal ? std::to_string(*real) + "f" : "float " + std::to_string(*real);
    }
    const std::string& text = std::get<std::string>(value);
    return literal ? "\"" + text + "\"" : "text " + text;
}

// `between` goes between the key and its value.
inline std::vector<std::string> EntryTexts(const std::vector<platform::PreferencesBackend::Entry>& entries,
                                           const std::string& between = "=", ValueForm form = ValueForm::Kind) {
    std::vector<std::string> texts;
    for (const auto& entry : entries) {
        texts.push_back(entry.key + between + ValueText(entry.value, form));
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The ticket level a store file holds, as a start of the game reads it; 0 when it holds none, -1 when it does not
// open.
inline int TicketIn(const std::filesystem::path& file) {
    platform::SqlitePreferencesBackend backend(file.string(), 0);
    const auto loaded = backend.Load();
    if (!loaded.ok) {
        return -1;
    }
    for (const auto& entry : loaded.entries) {
        if (entry.key == "curLvlTicket_1") {
            return std::get<std::int32_t>(entry.value);
        }
    }
    return 0;
}

}  // namespace corvalen::testing

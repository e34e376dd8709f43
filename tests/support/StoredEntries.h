// What a store holds, in forms a test compares: its entries as texts in key order, so two games or two stores
// compare as lists and a difference names the entry.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/PreferencesBackend.h"

namespace corvalen::testing {

// `between` goes between the key and its kind.
inline std::vector<std::string> EntryTexts(const std::vector<platform::PreferencesBackend::Entry>& entries,
                                           const std::string& between = "=") {
    std::vector<std::string> texts;
    for (const auto& entry : entries) {
        std::string value;
        if (const auto* integer = std::get_if<std::int32_t>(&entry.value)) {
            value = "integer " + std::to_string(*integer);
        } else if (const auto* real = std::get_if<float>(&entry.value)) {
            value = "float " + std::to_string(*real);
        } else {
            value = "text " + std::get<std::string>(entry.value);
        }
        texts.push_back(entry.key + between + value);
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

}  // namespace corvalen::testing

// The cultures the game knows: how numbers and dates are written in each, from a small built-in table.
// Saved money and close times are texts in the player's culture, so the table never asks the OS locale.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvalen::platform {

class Culture {
public:
    // Reads one environment variable; nullopt when it is not set.
    using EnvironmentGetter = std::function<std::optional<std::string>(const char* variable)>;

    // "en-US", "de-DE"...; the invariant culture is called "invariant".
    std::string name;
    // UTF-8 texts: some cultures group with a multi-byte no-break space.
    std::string decimalSeparator;
    std::string groupSeparator;
    std::string negativeSign;
    // Patterns of DateTimeFormat (d, dd, M, MM, yyyy, H, HH, h, hh, m, mm, s, ss, tt).
    std::string shortDatePattern;
    std::string longTimePattern;
    // What "tt" writes; empty in cultures whose clock has no half days.
    std::string amDesignator;
    std::string pmDesignator;

    // Culture-neutral rules: a point for decimals, a comma for groups, month/day/year dates, a 24-hour clock.
    static const Culture& Invariant();

    // A built-in culture by name, ignoring case and accepting "de_DE" for "de-DE"; nullptr when unknown.
    static const Culture* Find(std::string_view name);

    // Every built-in culture name, the invariant one first, for help texts and error messages.
    static std::vector<std::string_view> Names();
    // The same names joined with ", ".
    static std::string NamesList();

    // The system culture, chosen as the C library chooses a locale: the first non-empty of LC_ALL, LC_NUMERIC,
    // LC_TIME and LANG decides. "de_DE.UTF-8" means de-DE; "C", "POSIX", no setting at all or a culture
    // outside the table mean invariant (the last one is logged, naming the variable and how to pick another).
    static const Culture& FromEnvironment(const EnvironmentGetter& readVariable);
    // The same, reading the process environment.
    static const Culture& FromEnvironment();
};

}  // namespace corvalen::platform

// The texts the saved state keeps money and the close time in, and the rules for reading them back.
// Both are written in the player's culture, so each reader tries the culture they were written in first.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/SaveKeys.h"
#include "platform/locale/Culture.h"
#include "platform/locale/DateTime.h"
#include "platform/store/Preferences.h"

namespace corvalen {

class SavedText {
public:
    // Money as number text: at most 15 significant digits (rounded half away from zero), plain while the
    // power of ten of the first digit lies from -4 to 14 ("1234.5", "0.0001"), otherwise a mantissa and a
    // signed exponent of at least two digits ("1.23456789012346E+18", "1E-07"). No grouping; the culture's
    // decimal separator and negative sign. Zero is "0"; NaN and the infinities are "NaN" and "Infinity".
    // The one exception is the top of the range (from about 1.797693134862315E+308 to the largest double),
    // where 15 digits would round past the largest double: there the shortest text that reads back as the
    // value itself is written ("1.7976931348623157E+308"), so every finite value reads back finite.
    static std::string FormatNumber(double value, const platform::Culture& culture);

    // Reads a number text by the culture's rules: white space around it, a leading "+" or the negative sign,
    // digits with the group separator between them (any kind of space where the culture groups with a
    // no-break space), the decimal separator, and an exponent "E" or "e" with an optional sign. The result is
    // the double nearest to the exact decimal value, ties to even, for any number of digits; beyond 10^309
    // it is an infinity. Every text FormatNumber writes for a normal double reads back to the double nearest
    // to that text, and formatting that double again gives the same text. nullopt for anything else.
    static std::optional<double> ParseNumber(std::string_view text, const platform::Culture& culture);

    // The close time as the culture's short date, a space and its long time, to the whole second.
    static std::string FormatDateTime(const platform::DateTime& value, const platform::Culture& culture);
    static std::optional<platform::DateTime> ParseDateTime(std::string_view text, const platform::Culture& culture);

    // The cultures a stored text is tried in, in this order and without repeats: the one named under
    // PrefsCulture (when it names a built-in culture), the current one, the invariant one.
    static std::vector<const platform::Culture*> ReadingCultures(std::string_view recordedCulture,
                                                                 const platform::Culture& current);

    // A stored money text, read with ReadingCultures. A text that none of them reads, and a value that is not
    // a finite amount of at least zero, is logged with the key and reads as 0 (SavedStateCheck::Amount).
    static double ReadMoney(const SaveKey<std::string>& key, std::string_view stored, std::string_view recordedCulture,
                            const platform::Culture& current);

    // A close-time text shorter than this means no close time.
    static constexpr std::size_t ShortestCloseTime = 3;

    // A stored close time. Shorter than 3 characters (the absent key's empty text included) means no close
    // time; so does a text none of the reading cultures reads, which is also logged.
    static std::optional<platform::DateTime> ReadCloseTime(std::string_view stored, std::string_view recordedCulture,
                                                           const platform::Culture& current);

    // Records culture under PrefsCulture. When the record changes, every stored text written in the recorded
    // culture (the money texts and the close time) is first rewritten in the new one, in the same save, so
    // the record never disagrees with a text it describes, whichever saver writes it alone. A text no reading
    // culture reads is left as it is.
    static void RecordCulture(platform::Preferences& prefs, const platform::Culture& culture);

    // The same against the store. The writers record the culture's name under PrefsCulture next to the text.
    static double LoadMoney(const platform::Preferences& prefs, const SaveKey<std::string>& key,
                            const platform::Culture& current);
    static void SaveMoney(platform::Preferences& prefs, const SaveKey<std::string>& key, double value,
                          const platform::Culture& culture);
    static std::optional<platform::DateTime> LoadCloseTime(const platform::Preferences& prefs,
                                                           const platform::Culture& current);
    static void SaveCloseTime(platform::Preferences& prefs, const platform::DateTime& now,
                              const platform::Culture& culture);
};

}  // namespace corvalen

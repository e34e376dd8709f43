// The stored money texts and close time, read back across a change of the player's culture. Both are written
// in that culture (the money as a NumberText), so each reader tries the culture they were written in first.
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

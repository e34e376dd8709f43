// The saved state's money and close-time texts against the store, and reading them back after the culture
// changed.
#include "economy/SavedText.h"

#include <algorithm>

#include "economy/SavedStateCheck.h"
#include "economy/text/NumberText.h"
#include "platform/base/Log.h"
#include "platform/locale/DateTimeFormat.h"

namespace corvalen {

using platform::Culture;
using platform::DateTime;

namespace {

std::string Quoted(std::string_view text) {
    // Appended piece by piece: g++ 12 misreads "\"" + std::string at -O3 as an overlapping copy.
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

}  // namespace

std::string SavedText::FormatDateTime(const DateTime& value, const Culture& culture) {
    return platform::DateTimeFormat::FormatGeneral(value, culture);
}

std::optional<DateTime> SavedText::ParseDateTime(std::string_view text, const Culture& culture) {
    return platform::DateTimeFormat::ParseGeneral(text, culture);
}

// Repeats are found by comparing addresses, so two entries count as one culture only when they are
// the same object. The current and invariant cultures are offered unconditionally, so the list is
// never empty.
std::vector<const Culture*> SavedText::ReadingCultures(std::string_view recordedCulture, const Culture& current) {
    std::vector<const Culture*> cultures;
    const auto add = [&cultures](const Culture* culture) {
        // Find gives null for a recorded name that matches no culture; such a name is dropped and
        // reading goes on with the others.
        if (culture != nullptr && std::find(cultures.begin(), cultures.end(), culture) == cultures.end()) {
            cultures.push_back(culture);
        }
    };
    if (!recordedCulture.empty()) {
        add(Culture::Find(recordedCulture));
    }
    add(&current);
    add(&Culture::Invariant());
    return cultures;
}

double SavedText::ReadMoney(const SaveKey<std::string>& key, std::string_view stored, std::string_view recordedCulture,
                            const Culture& current) {
    const SavedStateCheck::Finding finding = SavedStateCheck::Amount(stored, recordedCulture, current);
    if (!finding.Ok()) {
        SavedStateCheck::Report(SaveKeys::Row(key, SaveRule::Amount), finding);
    }
    return finding.amount;
}

std::optional<DateTime> SavedText::ReadCloseTime(std::string_view stored, std::string_view recordedCulture,
                                                 const Culture& current) {
    // Returns before the log below, so a save that never stored a close time is not reported.
    if (stored.size() < ShortestCloseTime) {
        return std::nullopt;
    }
    // The first culture that can read the text settles it, so the order matters: a text starting
    // 03/04 is 4 March read month first and 3 April read day first, and both readings succeed.
    for (const Culture* culture : ReadingCultures(recordedCulture, current)) {
        if (const std::optional<DateTime> value = ParseDateTime(stored, *culture)) {
            return value;
        }
    }
    platform::Log::Write("saved state: " + SaveKeys::TimeWhenGameClose().name + " holds " + Quoted(stored) +
                         ", which is not a date and time; taking it as no close time");
    return std::nullopt;
}

double SavedText::LoadMoney(const platform::Preferences& prefs, const SaveKey<std::string>& key,
                            const Culture& current) {
    return SavedStateCheck::Load(prefs, SaveKeys::Row(key, SaveRule::Amount), current, true).amount;
}

void SavedText::RecordCulture(platform::Preferences& prefs, const Culture& culture) {
    const SaveKey<std::string> cultureKey = SaveKeys::PrefsCulture();
    const std::string recorded = prefs.GetString(cultureKey.name, cultureKey.defaultValue);
    // With the name unchanged the stored texts count as already written in this culture, so
    // routine saves stop here without touching them.
    if (recorded == culture.name) {
        return;
    }
    // Built from the old record, before it is replaced below, so the culture the texts were
    // written in is tried first.
    const std::vector<const Culture*> readers = ReadingCultures(recorded, culture);
    for (const SaveKey<std::string>& key : {SaveKeys::CurMoney(), SaveKeys::CurMoneyEarn()}) {
        if (!prefs.HasKey(key.name)) {
            continue;
        }
        const std::string stored = prefs.GetString(key.name);
        for (const Culture* reader : readers) {
            // Parsing is the only test here. A number that breaks the amount rule is carried over
            // in the new culture and left for the checks a load makes.
            if (const std::optional<double> value = NumberText::Parse(stored, *reader)) {
                prefs.SetString(key.name, NumberText::Format(*value, culture));
                // Stops at the first reading; a later culture could take the same separators
                // another way and overwrite the converted text.
                break;
            }
        }
    }
    const SaveKey<std::string> timeKey = SaveKeys::TimeWhenGameClose();
    const std::string storedTime = prefs.GetString(timeKey.name, timeKey.defaultValue);
    if (storedTime.size() >= ShortestCloseTime) {
        for (const Culture* reader : readers) {
            if (const std::optional<DateTime> value = ParseDateTime(storedTime, *reader)) {
                prefs.SetString(timeKey.name, FormatDateTime(*value, culture));
                break;
            }
        }
    }
    prefs.SetString(cultureKey.name, culture.name);
}

void SavedText::SaveMoney(platform::Preferences& prefs, const SaveKey<std::string>& key, double value,
                          const Culture& culture) {
    // Must come before the write: afterwards, a text already in the new culture would be read with
    // the old one first and could be converted to a different value.
    RecordCulture(prefs, culture);
    prefs.SetString(key.name, NumberText::Format(value, culture));
}

std::optional<DateTime> SavedText::LoadCloseTime(const platform::Preferences& prefs, const Culture& current) {
    const SaveKey<std::string> timeKey = SaveKeys::TimeWhenGameClose();
    const SaveKey<std::string> cultureKey = SaveKeys::PrefsCulture();
    return ReadCloseTime(prefs.GetString(timeKey.name, timeKey.defaultValue),
                         prefs.GetString(cultureKey.name, cultureKey.defaultValue), current);
}

void SavedText::SaveCloseTime(platform::Preferences& prefs, const DateTime& now, const Culture& culture) {
    // Goes first, as in SaveMoney. It also carries the readable money texts over, so saving the
    // close time alone does not leave them under a culture name they were not written in.
    RecordCulture(prefs, culture);
    prefs.SetString(SaveKeys::TimeWhenGameClose().name, FormatDateTime(now, culture));
}

}  // namespace corvalen

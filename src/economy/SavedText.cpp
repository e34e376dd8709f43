// Number and date-time texts of the saved state, and reading them back across a change of culture.
// The number reader converts exactly with a small big integer instead of strtod, so no locale can change it.
#include "economy/SavedText.h"
#include "platform/base/TextTools.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "economy/text/DecimalDigits.h"
#include "economy/SavedStateCheck.h"
#include "platform/locale/DateTimeFormat.h"
#include "platform/base/Log.h"

namespace corvalen {

using platform::TextTools;

using platform::Culture;
using platform::DateTime;

namespace {

constexpr int SavedSignificantDigits = 15;
// The plain form is kept while the first digit's power of ten lies in this range.
constexpr int PlainLowestExponent = -4;
constexpr int PlainHighestExponent = 14;

// A text whose close time is shorter than this holds no time at all.

// Digits kept from a number text. A double's exact value, and so every halfway point between two doubles,
// has at most 767 significant digits; past 800 only whether any digit is non-zero can matter.
constexpr std::size_t MaxKeptDigits = 800;
// Powers of ten past this are infinity or zero whatever the digits; capping keeps the arithmetic in range.
constexpr std::int64_t ExponentCap = 1'000'000;
// A written exponent saturates here, far above the digit count of any text that fits in memory, so the
// shift the digits themselves carry (one per dropped digit) is always added in full before the cap above.
constexpr std::int64_t WrittenExponentCap = 100'000'000'000'000'000;

// ---- Unsigned big integers, as much as the conversion needs. ----

class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t value = 0) {
        if (value != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(value));
            if ((value >> 32) != 0) {
                limbs_.push_back(static_cast<std::uint32_t>(value >> 32));
            }
        }
    }

    // this = this × factor + addend.
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
    }

    void MultiplyByPowerOfFive(int exponent) {
        constexpr std::uint32_t FivePow13 = 1220703125u;
        for (; exponent >= 13; exponent -= 13) {
            MultiplyAdd(FivePow13, 0);
        }
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent) {
            rest *= 5;
        }
        MultiplyAdd(rest, 0);
    }

    void ShiftLeft(int bits) {
        if (limbs_.empty() || bits <= 0) {
            return;
        }
        const auto whole = static_cast<std::size_t>(bits / 32);
        const int part = bits % 32;
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0) {
                limbs_.push_back(carry);
            }
        }
        limbs_.insert(limbs_.begin(), whole, 0u);
    }

    int BitLength() const {
        if (limbs_.empty()) {
            return 0;
        }
        int bits = static_cast<int>(limbs_.size() - 1) * 32;
        for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) {
            ++bits;
        }
        return bits;
    }

    // The leading 64 bits as a double (rounded), with the power of two that scales them back:
    // this ≈ result × 2^scale.
    double Leading(int& scale) const {
        const int bits = BitLength();
        scale = bits > 64 ? bits - 64 : 0;
        std::uint64_t top = 0;
        for (int bit = bits - 1; bit >= scale; --bit) {
            top = (top << 1) | Bit(bit);
        }
        return static_cast<double>(top);
    }

    friend int Compare(const BigUnsigned& a, const BigUnsigned& b) {
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        }
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
            }
        }
        return 0;
    }

private:
    std::uint64_t Bit(int index) const { return (limbs_[static_cast<std::size_t>(index / 32)] >> (index % 32)) & 1u; }

    std::vector<std::uint32_t> limbs_;  // little-endian; the top limb is never zero
};

// ---- Exact decimal to nearest double. ----

// A non-negative double or 2^1024 (the first value past the largest double) as mantissa × 2^exponent.
struct Binary {
    std::uint64_t mantissa;
    int exponent;
};

Binary ExactBinary(double value) {
    if (value == 0.0) {
        return {0, 0};
    }
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    return {static_cast<std::uint64_t>(std::ldexp(fraction, 53)), exponent - 53};
}

// The mantissa of value brought to a lower exponent (at most one below; zero has none to bring).
std::uint64_t Aligned(const Binary& value, int exponent) {
    return value.mantissa == 0 ? 0 : value.mantissa << (value.exponent - exponent);
}

bool HasOddMantissa(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 1u) != 0;
}

// digits × 10^exponent, held so that it can be compared with any Binary exactly:
// digits × 5^exponent × 2^exponent against mantissa × 2^binaryExponent, the power of five moved to
// the other side when it is negative.
class ExactDecimal {
public:
    ExactDecimal(const std::string& digits, int exponent) : exponent_(exponent) {
        std::size_t i = 0;
        while (i < digits.size()) {
            std::uint32_t chunk = 0;
            std::uint32_t scale = 1;
            for (int n = 0; n < 9 && i < digits.size(); ++n, ++i) {
                chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
                scale *= 10;
            }
            scaled_.MultiplyAdd(scale, chunk);
        }
        if (exponent >= 0) {
            scaled_.MultiplyByPowerOfFive(exponent);
        } else {
            divisorFives_.MultiplyByPowerOfFive(-exponent);
        }
    }

    // A first guess within a few units in the last place.
    double Estimate() const {
        int valueScale = 0;
        int divisorScale = 0;
        const double value = scaled_.Leading(valueScale);
        const double divisor = divisorFives_.Leading(divisorScale);
        return std::ldexp(value / divisor, valueScale - divisorScale + exponent_);
    }

    // Sign of (this − (a + b) / 2).
    int CompareWithMidpoint(const Binary& a, const Binary& b) const {
        // (a + b) / 2 = (A + B) × 2^(low − 1) with A and B the mantissas brought to the lower exponent;
        // neighbours differ in exponent by at most one, so A + B stays below 2^55.
        const int low = std::min(a.exponent, b.exponent);
        const std::uint64_t sum = Aligned(a, low) + Aligned(b, low);
        BigUnsigned left = scaled_;
        BigUnsigned right(sum);
        if (exponent_ < 0) {
            right.MultiplyByPowerOfFive(-exponent_);
        }
        const int leftTwos = exponent_;
        const int rightTwos = low - 1;
        if (leftTwos > rightTwos) {
            left.ShiftLeft(leftTwos - rightTwos);
        } else {
            right.ShiftLeft(rightTwos - leftTwos);
        }
        return Compare(left, right);
    }

private:
    BigUnsigned scaled_;  // digits × 5^exponent when exponent ≥ 0, else digits
    BigUnsigned divisorFives_{1};  // 5^−exponent when exponent < 0, else 1
    int exponent_;
};

// The double nearest to digits × 10^exponent (digits without leading zeros), ties to even.
double NearestDouble(const std::string& digits, int exponent) {
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    if (digits.empty()) {
        return 0.0;
    }
    const int magnitude = exponent + static_cast<int>(digits.size());  // value < 10^magnitude
    if (magnitude - 1 > 308) {
        return Infinity;
    }
    if (magnitude < -324) {
        return 0.0;  // below half of the smallest subnormal
    }
    const ExactDecimal value(digits, exponent);
    double x = std::min(value.Estimate(), DBL_MAX);
    const Binary pastLargest{1, 1024};
    for (;;) {
        const Binary here = ExactBinary(x);
        const Binary up = x == DBL_MAX ? pastLargest : ExactBinary(std::nextafter(x, Infinity));
        int order = value.CompareWithMidpoint(here, up);
        if (order > 0 || (order == 0 && HasOddMantissa(x))) {
            if (x == DBL_MAX) {
                return Infinity;
            }
            x = std::nextafter(x, Infinity);
            continue;
        }
        if (x > 0.0) {
            const double below = std::nextafter(x, 0.0);
            order = value.CompareWithMidpoint(ExactBinary(below), here);
            if (order < 0 || (order == 0 && HasOddMantissa(x))) {
                x = below;
                continue;
            }
        }
        return x;
    }
}

// ---- Text scanning. ----

bool Take(std::string_view text, std::size_t& pos, std::string_view expected) {
    if (expected.empty() || text.substr(pos, expected.size()) != expected) {
        return false;
    }
    pos += expected.size();
    return true;
}

bool IsDigit(std::string_view text, std::size_t pos) {
    return pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

constexpr std::string_view NoBreakSpace = "\xC2\xA0";
constexpr std::string_view NarrowNoBreakSpace = "\xE2\x80\xAF";

// A group separator at pos, between two digits. Where a culture groups with a no-break space, people
// and other programs type an ordinary space or the other no-break space, so all three are taken.
bool TakeGroupSeparator(std::string_view text, std::size_t& pos, const Culture& culture) {
    const std::string& group = culture.groupSeparator;
    std::size_t after = pos;
    const bool spaceLike = group == NoBreakSpace || group == NarrowNoBreakSpace;
    if (!(Take(text, after, group) || (spaceLike && (Take(text, after, " ") || Take(text, after, NoBreakSpace) ||
                                                     Take(text, after, NarrowNoBreakSpace))))) {
        return false;
    }
    if (!IsDigit(text, after)) {
        return false;
    }
    pos = after;
    return true;
}

std::string AtLeastTwoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

std::string Quoted(std::string_view text) {
    // Appended piece by piece: g++ 12 misreads "\"" + std::string at -O3 as an overlapping copy.
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

// The double nearest to a finite decimal's magnitude, exactly as the reader finds it.
double ReadBack(const DecimalDigits& rounded) {
    const std::string_view digits = rounded.Digits();
    return NearestDouble(std::string(digits), rounded.Exponent() - static_cast<int>(digits.size()) + 1);
}

// Digits laid out in the general form: plain or scientific by the first digit's power of ten.
std::string Written(const DecimalDigits& rounded, const Culture& culture) {
    if (rounded.IsNaN()) {
        return "NaN";
    }
    const std::string sign = rounded.IsNegative() ? culture.negativeSign : std::string();
    if (rounded.IsInfinity()) {
        return sign + "Infinity";
    }
    if (rounded.IsZero()) {
        return "0";
    }
    const std::string_view digits = rounded.Digits();
    const int exponent = rounded.Exponent();
    std::string text = sign;
    if (exponent < PlainLowestExponent || exponent > PlainHighestExponent) {
        text += digits[0];
        if (digits.size() > 1) {
            text += culture.decimalSeparator;
            text += digits.substr(1);
        }
        text += 'E';
        text += exponent < 0 ? culture.negativeSign : std::string("+");
        text += AtLeastTwoDigits(std::abs(exponent));
    } else if (exponent >= 0) {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= wholeDigits) {
            text += digits;
            text.append(wholeDigits - digits.size(), '0');
        } else {
            text += digits.substr(0, wholeDigits);
            text += culture.decimalSeparator;
            text += digits.substr(wholeDigits);
        }
    } else {
        text += '0';
        text += culture.decimalSeparator;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    }
    return text;
}

}  // namespace

std::string SavedText::FormatNumber(double value, const Culture& culture) {
    DecimalDigits rounded = DecimalDigits::Round(value, SavedSignificantDigits);
    // Just below the largest double, fifteen digits round up past it, to a text that reads as infinity.
    // There the shortest text that reads back as the value itself is written instead (it needs 16 or 17),
    // so every finite balance saves and reloads as a finite one. Only exponent 308 can get there.
    if (rounded.IsFinite() && rounded.Exponent() == 308 && std::isinf(ReadBack(rounded))) {
        const double magnitude = std::fabs(value);
        for (int significant = SavedSignificantDigits + 1; significant <= DecimalDigits::MaxSignificant;
             ++significant) {
            rounded = DecimalDigits::Round(value, significant);
            if (ReadBack(rounded) == magnitude) {
                break;
            }
        }
    }
    return Written(rounded, culture);
}

std::optional<double> SavedText::ParseNumber(std::string_view text, const Culture& culture) {
    text = TextTools::Trim(text);
    std::size_t pos = 0;
    bool negative = false;
    if (Take(text, pos, culture.negativeSign)) {
        negative = true;
    } else {
        Take(text, pos, "+");
    }
    const double signedOne = negative ? -1.0 : 1.0;
    const std::string_view rest = text.substr(pos);
    if (SameIgnoringCase(rest, "Infinity") || rest == "\xE2\x88\x9E") {
        return signedOne * std::numeric_limits<double>::infinity();
    }
    if (SameIgnoringCase(rest, "NaN")) {
        return std::numeric_limits<double>::quiet_NaN();
    }

    // Significant digits without leading zeros; the value is digits × 10^exponent.
    std::string digits;
    std::int64_t exponent = 0;
    bool sawDigit = false;
    bool droppedNonZero = false;
    bool inFraction = false;
    while (pos < text.size()) {
        if (IsDigit(text, pos)) {
            const char digit = text[pos++];
            sawDigit = true;
            if (digits.empty() && digit == '0') {
                exponent -= inFraction ? 1 : 0;
            } else if (digits.size() < MaxKeptDigits) {
                digits += digit;
                exponent -= inFraction ? 1 : 0;
            } else {
                droppedNonZero = droppedNonZero || digit != '0';
                exponent += inFraction ? 0 : 1;
            }
        } else if (!inFraction && Take(text, pos, culture.decimalSeparator)) {
            inFraction = true;
        } else if (!inFraction && sawDigit && TakeGroupSeparator(text, pos, culture)) {
            // Grouping carries no value.
        } else {
            break;
        }
    }
    if (!sawDigit) {
        return std::nullopt;
    }
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (Take(text, pos, culture.negativeSign)) {
            negativeExponent = true;
        } else {
            Take(text, pos, "+");
        }
        if (!IsDigit(text, pos)) {
            return std::nullopt;
        }
        std::int64_t written = 0;
        while (IsDigit(text, pos)) {
            written = std::min<std::int64_t>(written * 10 + (text[pos++] - '0'), WrittenExponentCap);
        }
        exponent += negativeExponent ? -written : written;
    }
    if (pos != text.size()) {
        return std::nullopt;
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (droppedNonZero) {
        // Stands for the dropped tail: it keeps the value strictly above the kept digits, as it was.
        digits += '1';
        --exponent;
    }
    exponent = std::clamp<std::int64_t>(exponent, -ExponentCap, ExponentCap);
    return signedOne * NearestDouble(digits, static_cast<int>(exponent));
}

std::string SavedText::FormatDateTime(const DateTime& value, const Culture& culture) {
    return platform::DateTimeFormat::FormatGeneral(value, culture);
}

std::optional<DateTime> SavedText::ParseDateTime(std::string_view text, const Culture& culture) {
    return platform::DateTimeFormat::ParseGeneral(text, culture);
}

std::vector<const Culture*> SavedText::ReadingCultures(std::string_view recordedCulture, const Culture& current) {
    std::vector<const Culture*> cultures;
    const auto add = [&cultures](const Culture* culture) {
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
    if (stored.size() < ShortestCloseTime) {
        return std::nullopt;
    }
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
    if (recorded == culture.name) {
        return;
    }
    const std::vector<const Culture*> readers = ReadingCultures(recorded, culture);
    for (const SaveKey<std::string>& key : {SaveKeys::CurMoney(), SaveKeys::CurMoneyEarn()}) {
        if (!prefs.HasKey(key.name)) {
            continue;
        }
        const std::string stored = prefs.GetString(key.name);
        for (const Culture* reader : readers) {
            if (const std::optional<double> value = ParseNumber(stored, *reader)) {
                prefs.SetString(key.name, FormatNumber(*value, culture));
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
    RecordCulture(prefs, culture);
    prefs.SetString(key.name, FormatNumber(value, culture));
}

std::optional<DateTime> SavedText::LoadCloseTime(const platform::Preferences& prefs, const Culture& current) {
    const SaveKey<std::string> timeKey = SaveKeys::TimeWhenGameClose();
    const SaveKey<std::string> cultureKey = SaveKeys::PrefsCulture();
    return ReadCloseTime(prefs.GetString(timeKey.name, timeKey.defaultValue),
                         prefs.GetString(cultureKey.name, cultureKey.defaultValue), current);
}

void SavedText::SaveCloseTime(platform::Preferences& prefs, const DateTime& now, const Culture& culture) {
    RecordCulture(prefs, culture);
    prefs.SetString(SaveKeys::TimeWhenGameClose().name, FormatDateTime(now, culture));
}

}  // namespace corvalen

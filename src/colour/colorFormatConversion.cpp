// Component format conversions of the colour kit, including the strict base-16 reader behind the hex forms.
// Hex texts come from callers rather than data files, so a bad one is an error the caller gets to see.
#include "colour/colorFormatConversion.h"
#include "platform/base/TextTools.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvalen {

namespace {

// Below min gives min, above max gives max; NaN matches neither test and passes through.
float ClampComponent(float value, float min, float max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

// Returns the exception instead of throwing it, so that the throw stays visible at the call site
// and both refusals share one wording.
std::invalid_argument NotBase16(const std::string& text) {
    return std::invalid_argument("colour hex component \"" + text +
                                 "\" is not a base-16 number: give digits 0-9 and a-f, optionally after 0x");
}

// Skips an optional prefix, then builds the value digit by digit. Signs, spaces and trailing
// characters are refused like other non-digits.
std::int32_t ParseHex32(const std::string& text) {
    std::size_t position = 0;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        position = 2;
    }
    // Catches the empty text and a bare "0x" alike, since in both no digit is left to read.
    if (position == text.size()) {
        throw NotBase16(text);
    }
    std::uint64_t value = 0;
    for (; position < text.size(); ++position) {
        const int digit = platform::TextTools::HexDigit(text[position]);
        if (digit < 0) {
            throw NotBase16(text);
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so value is at most 0xffffffff before the next multiplication
        // and the 64-bit sum cannot wrap. Leading zeros add nothing and may exceed eight digits.
        if (value > 0xffffffffULL) {
            throw std::out_of_range("colour hex component \"" + text +
                                    "\" does not fit in 32 bits: give at most eight significant digits");
        }
    }
    // Wraps modulo 2^32, so the top half reads as the negative two's-complement values.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Out appears only in the return type and must be named by the caller; In and Convert are deduced.
// The result keeps length and order, and an empty input gives an empty result. If convert throws,
// the partial result is discarded.
template <typename Out, typename In, typename Convert>
std::vector<Out> EachOf(const std::vector<In>& values, Convert convert) {
    std::vector<Out> result;
    result.reserve(values.size());
    for (const In& value : values) {
        result.push_back(convert(value));
    }
    return result;
}

}  // namespace

float colorFormatConversion::_float_to_255(float numFloat) { return ClampComponent(numFloat * 255.0f, 0.0f, 255.0f); }

std::vector<float> colorFormatConversion::_float_to_255(const std::vector<float>& numFloat) {
    // The lambda picks the single-component overload; the bare overloaded name could not be
    // deduced as Convert.
    return EachOf<float>(numFloat, [](float v) { return _float_to_255(v); });
}

std::string colorFormatConversion::_float_to_hex(float numFloat) {
    // Multiplies without the clamp of _float_to_255, so values outside 0..1 reach the hex text as
    // they are.
    const float num255 = numFloat * 255.0f;
    return _255_to_hex(num255);
}

std::vector<std::string> colorFormatConversion::_float_to_hex(const std::vector<float>& numFloat) {
    return EachOf<std::string>(numFloat, [](float v) { return _float_to_hex(v); });
}

float colorFormatConversion::_255_to_float(float num255) { return ClampComponent(num255 / 255.0f, 0.0f, 1.0f); }

std::vector<float> colorFormatConversion::_255_to_float(const std::vector<float>& num255) {
    return EachOf<float>(num255, [](float v) { return _255_to_float(v); });
}

std::string colorFormatConversion::_255_to_hex(float num255) {
    // The default rounding mode sends halves to the even neighbour: 10.5 gives 10, 11.5 gives 12.
    const float rounded = std::nearbyint(num255);
    // Written as a negated range test because NaN fails both comparisons and so lands here too.
    // The upper bound is exclusive: 2147483648 is exact as a float but one too large for the
    // signed cast below.
    if (!(rounded >= -2147483648.0f && rounded < 2147483648.0f)) {
        throw std::out_of_range("colour component " + std::to_string(num255) +
                                " has no hex text: it must round to a 32-bit integer");
    }
    // Going through the signed type first gives negatives their two's-complement bits: -1 becomes
    // ffffffff.
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(rounded));
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    std::uint32_t rest = bits;
    // Digits come out lowest first, hence the insertion at the front: 510 yields e, f, 1 and reads
    // "1fe". The test sits at the end so that zero still produces one digit.
    do {
        text.insert(text.begin(), digits[rest % 16]);
        rest /= 16;
    } while (rest != 0);
    if (text.size() == 1) {
        text.insert(text.begin(), '0');
    }
    return text;
}

std::vector<std::string> colorFormatConversion::_255_to_hex(const std::vector<float>& num255) {
    return EachOf<std::string>(num255, [](float v) { return _255_to_hex(v); });
}

float colorFormatConversion::_hex_to_float(const std::string& numHex) {
    return ClampComponent(_hex_to_255(numHex) / 255.0f, 0.0f, 1.0f);
}

std::vector<float> colorFormatConversion::_hex_to_float(const std::vector<std::string>& numHex) {
    return EachOf<float>(numHex, [](const std::string& v) { return _hex_to_float(v); });
}

float colorFormatConversion::_hex_to_255(const std::string& numHex) {
    const std::int32_t value = ParseHex32(numHex);
    // Clamps while still an integer: "1fe" is 510 and becomes 255.
    const std::int32_t clamped = value < 0 ? 0 : (value > 255 ? 255 : value);
    return static_cast<float>(clamped);
}

std::vector<float> colorFormatConversion::_hex_to_255(const std::vector<std::string>& numHex) {
    return EachOf<float>(numHex, [](const std::string& v) { return _hex_to_255(v); });
}

}  // namespace corvalen

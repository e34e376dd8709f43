// Number formats of one colour component: unit float (0..1), the 255 form (0..255) and lowercase hex text.
// Every other colour operation works on the 255 form, so these are the kit's entry and exit points.
#pragma once

#include <string>
#include <vector>

namespace corvalen {

class colorFormatConversion {
public:
    // numFloat × 255, clamped to 0..255 without rounding (NaN passes through).
    static float _float_to_255(float numFloat);
    static std::vector<float> _float_to_255(const std::vector<float>& numFloat);

    // numFloat × 255, then written as _255_to_hex writes it.
    static std::string _float_to_hex(float numFloat);
    static std::vector<std::string> _float_to_hex(const std::vector<float>& numFloat);

    // num255 / 255, clamped to 0..1 (NaN passes through).
    static float _255_to_float(float num255);
    static std::vector<float> _255_to_float(const std::vector<float>& num255);

    // Rounded to the nearest integer (halves to even), then lowercase hex of that 32-bit signed value with at
    // least two digits; negatives show their eight two's-complement digits. No clamping, so 510 gives "1fe".
    // NaN or a value outside the 32-bit range has no such text: std::out_of_range.
    static std::string _255_to_hex(float num255);
    static std::vector<std::string> _255_to_hex(const std::vector<float>& num255);

    // The base-16 value clamped to 0..255, then divided by 255 and clamped to 0..1.
    static float _hex_to_float(const std::string& numHex);
    static std::vector<float> _hex_to_float(const std::vector<std::string>& numHex);

    // The text read as a base-16 32-bit integer, clamped to 0..255. Accepted: an optional "0x" or "0X", then
    // one or more digits 0-9, a-f, A-F and nothing else. Values up to ffffffff are taken as 32-bit two's
    // complement ("ffffffff" is -1, so 0). Anything else throws: std::invalid_argument for a text that is not
    // a base-16 number, std::out_of_range for one beyond 32 bits; both name the text.
    static float _hex_to_255(const std::string& numHex);
    static std::vector<float> _hex_to_255(const std::vector<std::string>& numHex);
};

}  // namespace corvalen

// Printing, NaN scrubbing and clamping of component arrays.
// The number text avoids the C locale functions so a process locale can never turn the point into a comma.
#include "colour/colorOtherOps.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "colour/colorTypeConversion.h"
#include "platform/base/Log.h"

namespace corvalen {

namespace {

// The shortest %g-style text that reads back as the same float; nine significant digits always do.
std::string FloatText(float value) {
    // NaN is handled before the loop because it compares unequal even to itself, so the read-back
    // test could never succeed.
    if (std::isnan(value)) {
        return "nan";
    }
    // Infinities get fixed spellings here, so the loop below only deals with finite numbers that
    // can be read back.
    if (std::isinf(value)) {
        return value > 0.0f ? "inf" : "-inf";
    }
    std::string text;
    // Tries one more digit each round and stops at the first text that survives the trip. For
    // 127.5 the rounds give "1e+02", "1.3e+02", a three-digit integer and then "127.5", which
    // reads back equal.
    for (int precision = 1; precision <= 9; ++precision) {
        std::ostringstream out;
        // A new stream takes the global C++ locale, which may use a decimal comma or group digits;
        // the classic locale has to be set on both the writing and the reading stream.
        out.imbue(std::locale::classic());
        out.precision(precision);
        out << value;
        text = out.str();
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        float back = 0.0f;
        in >> back;
        if (back == value) {
            break;
        }
    }
    return text;
}

void PrintArray(const std::string& printLabel, const std::vector<float>& values) {
    std::string line = printLabel;
    line += " (";
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The separator goes before every element but the first, so an empty array prints as "()"
        // after the label and a space.
        if (i > 0) {
            line += ", ";
        }
        line += FloatText(values[i]);
    }
    line += ")";
    platform::Log::Write(line);
}

}  // namespace

// The forms without a label pass an empty one, so their line starts with the space before the
// bracket, as in " (0.5, 1)".
void colorOtherOps::print(platform::Vector4 value) { print(std::string(), value); }

void colorOtherOps::print(const std::string& printLabel, platform::Vector4 value) {
    PrintArray(printLabel, colorTypeConversion::vector4_to_array(value));
}

void colorOtherOps::print(platform::Vector3 value) { print(std::string(), value); }

void colorOtherOps::print(const std::string& printLabel, platform::Vector3 value) {
    PrintArray(printLabel, colorTypeConversion::vector3_to_array(value));
}

void colorOtherOps::print(platform::Color value) { print(std::string(), value); }

void colorOtherOps::print(const std::string& printLabel, platform::Color value) {
    PrintArray(printLabel, colorTypeConversion::color_to_array(value));
}

void colorOtherOps::print(platform::Vector2 value) { print(std::string(), value); }

void colorOtherOps::print(const std::string& printLabel, platform::Vector2 value) {
    PrintArray(printLabel, colorTypeConversion::vector2_to_array(value));
}

void colorOtherOps::print(const std::vector<float>& value) { PrintArray(std::string(), value); }

void colorOtherOps::print(const std::string& printLabel, const std::vector<float>& value) {
    PrintArray(printLabel, value);
}

std::vector<float>& colorOtherOps::nanCheck(std::vector<float>& array) {
    for (float& element : array) {
        // Scrubbing and clamping do not commute: clamp would turn positive infinity into max,
        // while here it becomes 0. Call nanCheck first when bad values should count as 0.
        if (std::isnan(element)) {
            platform::Log::Write("is NAN");
            element = 0.0f;
        } else if (std::isinf(element)) {
            platform::Log::Write("is Inf or Neg Inf");
            element = 0.0f;
        }
    }
    return array;
}

std::vector<float>& colorOtherOps::clamp(std::vector<float>& array, float min, float max) {
    for (float& element : array) {
        // Both comparisons are false for NaN, which is why it passes through. The range is
        // expected to have min no greater than max; otherwise an element below min still becomes
        // min, even though that lies above max.
        if (element < min) {
            element = min;
        } else if (element > max) {
            element = max;
        }
    }
    return array;
}

}  // namespace corvalen

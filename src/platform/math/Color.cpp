// Hexadecimal colour text: parsing of "#RRGGBB[AA]" and the upper-case "RRGGBB" form.
// Parsing never throws and never reads past the text, so colour strings from data files are safe.
#include "platform/math/Color.h"
#include "platform/base/TextTools.h"

#include <cmath>
#include <initializer_list>

namespace corvalen::platform {

namespace {

// NaN counts as 0 so a broken channel still prints as a valid byte.
int ToByte(float channel) {
    const float scaled = channel * 255.0f;
    if (!(scaled > 0.0f)) {
        return 0;
    }
    if (scaled >= 255.0f) {
        return 255;
    }
    return static_cast<int>(std::lround(scaled));
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = TextTools::HexDigit(text[i]);
        const int low = TextTools::HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(6);
    for (const float channel : {r, g, b}) {
        const int byte = ToByte(channel);
        text.push_back(Digits[byte / 16]);
        text.push_back(Digits[byte % 16]);
    }
    return text;
}

}  // namespace corvalen::platform

// Escapes are C-like so a reader recognises them: \n \r \t \\ \" and \xHH for every other byte that would not
// print as itself. Well-formed multi-byte UTF-8 passes through, so a culture's separators and names read as typed.
#include "platform/base/QuotedText.h"

namespace corvalen::platform {

namespace {

// The length of the well-formed UTF-8 sequence at the front of text, or 0 when it is not one (an overlong form,
// a surrogate, a value past U+10FFFF, a cut sequence or a stray continuation byte).
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    // U+0080..U+009F are control characters too (C1), written as two bytes from C2 80 to C2 9F.
    if (lead == 0xC2 && byte(1) <= 0x9F) {
        return 0;
    }
    return length;
}

void AppendHex(std::string& out, unsigned char value) {
    constexpr const char* Digits = "0123456789ABCDEF";
    out += "\\x";
    out += Digits[value >> 4];
    out += Digits[value & 0x0F];
}

}  // namespace

std::string QuotedText::Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            if (const std::size_t length = Utf8Length(text.substr(i)); length > 0) {
                out.append(text.substr(i, length));
                i += length;
                continue;
            }
            AppendHex(out, c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            AppendHex(out, c);
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    return out;
}

std::string QuotedText::Of(std::string_view text) {
    if (text.size() <= LongestShown) {
        return '"' + Escaped(text) + '"';
    }
    // Cut at a character's first byte, so a multi-byte sign or separator is never split.
    std::size_t cut = CutAt;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) {
        --cut;
    }
    return '"' + Escaped(text.substr(0, cut)) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace corvalen::platform

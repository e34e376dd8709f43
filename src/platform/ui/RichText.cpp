// The rich-text parser: a single scan with a size stack and a colour stack. Labels are re-parsed whenever
// the money changes, so it avoids regular expressions, streams and per-character allocation.
#include "platform/ui/RichText.h"

#include <cstddef>
#include <optional>

namespace corvalen::platform {

namespace {

// Longer than any tag that can be valid ("color=#RRGGBBAA", a size with a long fraction), so a stray '<'
// in plain text never makes the scan look far ahead.
constexpr std::size_t MaxTagLength = 32;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(text[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool EqualsNoCase(std::string_view text, std::string_view word) {
    return text.size() == word.size() && StartsWithNoCase(text, word);
}

// Digits, optionally a point and more digits; at least one digit in all.
std::optional<float> ParseSize(std::string_view text) {
    double whole = 0.0;
    double fraction = 0.0;
    double unit = 1.0;
    bool digits = false;
    bool point = false;
    for (const char c : text) {
        if (c == '.') {
            if (point) {
                return std::nullopt;
            }
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                unit /= 10.0;
                fraction += (c - '0') * unit;
            } else {
                whole = whole * 10.0 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    return static_cast<float>(whole + fraction);
}

class Parser {
public:
    Parser(std::vector<TextRun>& runs, float baseSize, Color baseColor)
        : runs_(runs), baseSize_(baseSize), baseColor_(baseColor) {}

    int Run(std::string_view markup) {
        std::size_t plainStart = 0;
        std::size_t i = 0;
        while (i < markup.size()) {
            const char c = markup[i];
            if (c == '\n') {
                Emit(markup.substr(plainStart, i - plainStart));
                ++line_;
                plainStart = ++i;
                continue;
            }
            if (c == '<') {
                const std::size_t end = markup.find('>', i + 1);
                if (end != std::string_view::npos && end - i - 1 <= MaxTagLength) {
                    const std::string_view tag = markup.substr(i + 1, end - i - 1);
                    if (Apply(tag, markup.substr(plainStart, i - plainStart))) {
                        plainStart = i = end + 1;
                        continue;
                    }
                }
            }
            ++i;  // plain text, or a '<' that opens nothing: it stays in the text as written
        }
        Emit(markup.substr(plainStart));
        return markup.empty() ? 0 : line_ + 1;
    }

private:
    float Size() const { return sizes_.empty() ? baseSize_ : sizes_.back(); }
    Color Colour() const { return colours_.empty() ? baseColor_ : colours_.back(); }

    // Handles a well-formed tag, after writing out the text before it; false leaves the tag as text.
    bool Apply(std::string_view tag, std::string_view before) {
        if (StartsWithNoCase(tag, "size=")) {
            const std::optional<float> size = ParseSize(tag.substr(5));
            if (!size) {
                return false;
            }
            Emit(before);
            sizes_.push_back(*size);
            return true;
        }
        if (StartsWithNoCase(tag, "color=")) {
            const std::string_view value = tag.substr(6);
            if (value.empty() || value.front() != '#') {
                return false;
            }
            std::optional<Color> colour = Color::FromHex(value);
            if (!colour) {
                return false;
            }
            Emit(before);
            colour->a *= baseColor_.a;
            colours_.push_back(*colour);
            return true;
        }
        if (EqualsNoCase(tag, "/size") && !sizes_.empty()) {
            Emit(before);
            sizes_.pop_back();
            return true;
        }
        if (EqualsNoCase(tag, "/color") && !colours_.empty()) {
            Emit(before);
            colours_.pop_back();
            return true;
        }
        return false;
    }

    void Emit(std::string_view text) {
        if (text.empty()) {
            return;
        }
        const float size = Size();
        const Color colour = Colour();
        if (!runs_.empty()) {
            TextRun& last = runs_.back();
            if (last.line == line_ && last.fontSize == size && last.color == colour) {
                last.text.append(text);
                return;
            }
        }
        runs_.push_back(TextRun{std::string(text), size, colour, line_});
    }

    std::vector<TextRun>& runs_;
    float baseSize_;
    Color baseColor_;
    std::vector<float> sizes_;
    std::vector<Color> colours_;
    int line_ = 0;
};

}  // namespace

RichText RichText::Parse(std::string_view markup, float baseSize, Color baseColor) {
    RichText parsed;
    parsed.Assign(markup, baseSize, baseColor);
    return parsed;
}

void RichText::Assign(std::string_view markup, float baseSize, Color baseColor) {
    runs_.clear();
    lineCount_ = Parser(runs_, baseSize, baseColor).Run(markup);
}

std::string RichText::PlainText() const {
    std::string plain;
    int line = 0;
    for (const TextRun& run : runs_) {
        for (; line < run.line; ++line) {
            plain.push_back('\n');
        }
        plain.append(run.text);
    }
    for (; line + 1 < lineCount_; ++line) {
        plain.push_back('\n');
    }
    return plain;
}

}  // namespace corvalen::platform

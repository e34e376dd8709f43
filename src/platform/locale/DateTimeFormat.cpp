// Date-time patterns: a pattern is cut into fields and literal text once, then written or matched.
// Parsing is strict about the fields and literals so that a damaged saved text is refused, not misread.
#include "platform/locale/DateTimeFormat.h"
#include "platform/base/TextTools.h"

#include <vector>

namespace corvalen::platform {

namespace {

enum class Field { Literal, Day, Month, Year, Hour24, Hour12, Minute, Second, Designator };

// One piece of a pattern. width is the letter count and sets the zero padding when writing;
// literal is filled only for Field::Literal.
struct Token {
    Field field = Field::Literal;
    int width = 0;
    std::string literal;
};

// Decides whether a run of one letter is a field. A length that is not supported, such as "yy" or
// "ddd", gives nullopt, and Tokenize then keeps the run as literal text.
std::optional<Field> FieldOf(char letter, std::size_t run) {
    switch (letter) {
        case 'd': return run <= 2 ? std::optional(Field::Day) : std::nullopt;
        case 'M': return run <= 2 ? std::optional(Field::Month) : std::nullopt;
        case 'y': return run == 4 ? std::optional(Field::Year) : std::nullopt;
        case 'H': return run <= 2 ? std::optional(Field::Hour24) : std::nullopt;
        case 'h': return run <= 2 ? std::optional(Field::Hour12) : std::nullopt;
        case 'm': return run <= 2 ? std::optional(Field::Minute) : std::nullopt;
        case 's': return run <= 2 ? std::optional(Field::Second) : std::nullopt;
        case 't': return run == 2 ? std::optional(Field::Designator) : std::nullopt;
        default: return std::nullopt;
    }
}

bool IsPatternLetter(char c) {
    return c == 'd' || c == 'M' || c == 'y' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 't';
}

void AppendLiteral(std::vector<Token>& tokens, std::string_view text) {
    // Neighbouring literal pieces are joined into one token, which also puts multi-byte characters
    // back together after Tokenize has passed them on byte by byte.
    if (tokens.empty() || tokens.back().field != Field::Literal) {
        tokens.push_back(Token{});
    }
    tokens.back().literal += text;
}

// Cuts a pattern into the tokens that Format and Parse both walk, so writing and reading agree on
// what is a field. "dd/MM/yyyy" becomes Day(2), "/", Month(2), "/", Year(4).
std::vector<Token> Tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (IsPatternLetter(c)) {
            std::size_t run = 1;
            // The whole run is taken before it is judged, so "ddd" is one run of three and not
            // "dd" followed by "d".
            while (i + run < pattern.size() && pattern[i + run] == c) {
                ++run;
            }
            if (const std::optional<Field> field = FieldOf(c, run)) {
                tokens.push_back(Token{*field, static_cast<int>(run), {}});
            } else {
                AppendLiteral(tokens, pattern.substr(i, run));
            }
            i += run;
        } else if (c == '\'') {
            // Text between single quotes is literal, pattern letters included. Without a closing
            // quote, the rest of the pattern is literal.
            const std::size_t close = pattern.find('\'', i + 1);
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            AppendLiteral(tokens, pattern.substr(i + 1, end - i - 1));
            i = close == std::string_view::npos ? pattern.size() : close + 1;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            // A backslash makes the next character literal. One at the very end of the pattern has
            // nothing to escape and is kept as itself by the branch below.
            AppendLiteral(tokens, pattern.substr(i + 1, 1));
            i += 2;
        } else {
            AppendLiteral(tokens, pattern.substr(i, 1));
            ++i;
        }
    }
    return tokens;
}

void AppendNumber(std::string& out, int value, int width) {
    std::string digits = std::to_string(value);
    // width is a minimum and never cuts digits off: 7 with width 2 gives "07", 12 with width 1
    // gives "12".
    if (value >= 0 && static_cast<int>(digits.size()) < width) {
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    }
    out += digits;
}


char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (AsciiLower(text[i]) != AsciiLower(prefix[i])) {
            return false;
        }
    }
    return true;
}

// Reads minDigits to maxDigits ASCII digits at pos.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits) {
    int value = 0;
    std::size_t count = 0;
    // Stops at maxDigits even if more digits follow: "123" read with a limit of 2 gives 12 and
    // leaves the "3" for the next token to accept or refuse. The limits Parse passes, at most 4,
    // also keep value far from overflow.
    while (count < maxDigits && pos + count < text.size() && text[pos + count] >= '0' && text[pos + count] <= '9') {
        value = value * 10 + (text[pos + count] - '0');
        ++count;
    }
    // pos has not moved yet at this point, so a failed read leaves it where it was.
    if (count < minDigits) {
        return std::nullopt;
    }
    pos += count;
    return value;
}

// A space in the pattern matches one or more spaces or tabs in the text; any other byte has to
// match exactly, case included. On failure pos may already have moved, which does no harm because
// Parse gives up at once.
bool MatchLiteral(std::string_view text, std::size_t& pos, std::string_view literal) {
    for (const char c : literal) {
        if (c == ' ') {
            const std::size_t start = pos;
            while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
                ++pos;
            }
            if (pos == start) {
                return false;
            }
        } else if (pos < text.size() && text[pos] == c) {
            ++pos;
        } else {
            return false;
        }
    }
    return true;
}

// Which designator starts the text: false for AM, true for PM, nullopt for neither.
std::optional<bool> MatchDesignator(std::string_view text, std::size_t& pos, const Culture& culture) {
    const std::string& am = culture.amDesignator;
    const std::string& pm = culture.pmDesignator;
    // A culture without designators writes nothing for "tt", so nothing is consumed here and the
    // answer is AM.
    if (am.empty() && pm.empty()) {
        return false;
    }
    // The longer one first, in case one designator begins the other.
    const bool pmFirst = pm.size() > am.size();
    for (const bool isPm : {pmFirst, !pmFirst}) {
        const std::string& designator = isPm ? pm : am;
        // An empty designator would match anywhere, so it is passed over. substr needs pos to be
        // at most the text's size, which holds because the matchers advance only over characters
        // they have found.
        if (!designator.empty() && StartsWithIgnoringCase(text.substr(pos), designator)) {
            pos += designator.size();
            return isPm;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string DateTimeFormat::Format(const DateTime& value, std::string_view pattern, const Culture& culture) {
    std::string out;
    for (const Token& token : Tokenize(pattern)) {
        switch (token.field) {
            case Field::Literal: out += token.literal; break;
            case Field::Day: AppendNumber(out, value.Day(), token.width); break;
            case Field::Month: AppendNumber(out, value.Month(), token.width); break;
            case Field::Year: AppendNumber(out, value.Year(), token.width); break;
            case Field::Hour24: AppendNumber(out, value.Hour(), token.width); break;
            // A 12-hour clock shows 12 where the remainder is 0: hours 0 and 12 give 12, hour 13
            // gives 1.
            case Field::Hour12: AppendNumber(out, value.Hour() % 12 == 0 ? 12 : value.Hour() % 12, token.width); break;
            case Field::Minute: AppendNumber(out, value.Minute(), token.width); break;
            case Field::Second: AppendNumber(out, value.Second(), token.width); break;
            case Field::Designator: out += value.Hour() < 12 ? culture.amDesignator : culture.pmDesignator; break;
        }
    }
    return out;
}

std::optional<DateTime> DateTimeFormat::Parse(std::string_view text, std::string_view pattern,
                                              const Culture& culture) {
    text = TextTools::Trim(text);
    // A field that the pattern lacks keeps its value from here, so a pattern with only a time
    // yields that time on 0001-01-01.
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Kept apart from hour until the loop ends, because the designator that decides between
    // morning and afternoon may come after the hour.
    std::optional<int> hour12;
    bool pm = false;
    std::size_t pos = 0;
    for (const Token& token : Tokenize(pattern)) {
        std::optional<int> number;
        switch (token.field) {
            case Field::Literal:
                if (!MatchLiteral(text, pos, token.literal)) {
                    return std::nullopt;
                }
                continue;
            case Field::Designator: {
                const std::optional<bool> isPm = MatchDesignator(text, pos, culture);
                if (!isPm) {
                    return std::nullopt;
                }
                pm = *isPm;
                continue;
            }
            // A year needs exactly four digits. The other numbers take one or two whatever the
            // token's width, so "dd" also accepts "5" and "d" also accepts "05".
            case Field::Year: number = ReadNumber(text, pos, 4, 4); break;
            default: number = ReadNumber(text, pos, 1, 2); break;
        }
        if (!number) {
            return std::nullopt;
        }
        switch (token.field) {
            case Field::Day: day = *number; break;
            case Field::Month: month = *number; break;
            case Field::Year: year = *number; break;
            case Field::Hour24: hour = *number; break;
            case Field::Hour12: hour12 = *number; break;
            case Field::Minute: minute = *number; break;
            case Field::Second: second = *number; break;
            default: break;
        }
    }
    // Text left over after the last token refuses the whole input, so a valid date followed by
    // anything else is not accepted.
    if (pos != text.size()) {
        return std::nullopt;
    }
    if (hour12) {
        if (*hour12 < 1 || *hour12 > 12) {
            return std::nullopt;
        }
        // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12, 3
        // PM is 15. This replaces any hour read from an H field.
        hour = *hour12 % 12 + (pm ? 12 : 0);
    }
    // The numbers have only been checked for their digit count so far; FromFields refuses those
    // out of range, such as month 13 or 30 February.
    return DateTime::FromFields(year, month, day, hour, minute, second);
}

std::string DateTimeFormat::GeneralPattern(const Culture& culture) {
    // For en-US this gives "M/d/yyyy h:mm:ss tt". The joining space is matched like any pattern
    // space, so several blanks between date and time still parse.
    return culture.shortDatePattern + " " + culture.longTimePattern;
}

// No field writes milliseconds, so a value read back through ParseGeneral has lost its fraction of
// a second. Both calls need the same culture: 03/04/2024 is 4 March in en-US and 3 April in en-GB.
std::string DateTimeFormat::FormatGeneral(const DateTime& value, const Culture& culture) {
    return Format(value, GeneralPattern(culture), culture);
}

std::optional<DateTime> DateTimeFormat::ParseGeneral(std::string_view text, const Culture& culture) {
    return Parse(text, GeneralPattern(culture), culture);
}

}  // namespace corvalen::platform

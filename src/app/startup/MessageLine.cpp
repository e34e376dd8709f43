// Runs of printable ASCII are kept as they are; every other run (control characters, or bytes of 0x80 and up,
// which hold every multi-byte character whole) goes through QuotedText's escapes, which keep well-formed UTF-8.
#include "app/startup/MessageLine.h"

#include <cstdio>

#include "platform/base/QuotedText.h"

namespace corvalen::app {

namespace {

bool Printable(char c) { return c >= 0x20 && c < 0x7F; }

}  // namespace

std::string MessageLine::Of(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        const bool printable = Printable(text[i]);
        while (end < text.size() && Printable(text[end]) == printable) {
            ++end;
        }
        const std::string_view run = text.substr(i, end - i);
        if (printable) {
            out.append(run);
        } else {
            out += platform::QuotedText::Escaped(run);
        }
        i = end;
    }
    return out;
}

void MessageLine::Say(std::string_view text) {
    const std::string line = "corvalen: " + Of(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

std::string MessageLine::Path(std::string_view path) { return '"' + platform::QuotedText::Escaped(path) + '"'; }

}  // namespace corvalen::app

// Parsing without exceptions, so a bad line is reported as the line it is.
#include "support/Dumps.h"

#include <gtest/gtest.h>

#include <sstream>

namespace corvalen::testing {

Json ParseDump(const std::string& text) {
    Json dump = Json::parse(text, nullptr, false);
    // A failed parse gives a discarded value instead of throwing; valid JSON of another kind, such
    // as [1], is turned away too.
    if (dump.is_discarded() || !dump.is_object()) {
        ADD_FAILURE() << "a dump that is not a JSON object: " << text;
        return nullptr;
    }
    return dump;
}

std::vector<Json> Dumps(const std::string& out) {
    std::vector<Json> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // Lines with any other start are skipped. A broken line that opens with the brace still
        // adds a null, so it counts towards the one dump OnlyDump expects.
        if (!line.empty() && line.front() == '{') {
            dumps.push_back(ParseDump(line));
        }
    }
    return dumps;
}

Json OnlyDump(const std::string& out) {
    std::vector<Json> dumps = Dumps(out);
    if (dumps.size() != 1) {
        ADD_FAILURE() << dumps.size() << " dumps where one was expected in:\n" << out;
        return nullptr;
    }
    return dumps.front();
}

}  // namespace corvalen::testing

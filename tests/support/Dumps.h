// The state dumps a scripted run prints, one JSON object a line, parsed with the JSON library the save files read
// with. A test reads a field by its name (`dump.at("curLvlTicket") == 2`): a field that is missing fails where it
// is read, and a value is compared as the value it is, not as a run of characters that happens to match.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace corvalen::testing {

using Json = nlohmann::json;

// One dump. A text that is not one JSON object fails the test, naming it, and comes back as null.
Json ParseDump(const std::string& text);

// Every dump a run printed, in order: each line of its standard output that opens with "{".
std::vector<Json> Dumps(const std::string& out);

// The one dump a run printed. None, or more than one, fails the test, naming the output, and gives null.
Json OnlyDump(const std::string& out);

}  // namespace corvalen::testing

// The executable run as a player's shell would run it, for the end-to-end tests: a clean environment apart from
// HOME (and what the test names), its output and errors caught in files of the test's folder.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace corvalen::testing {

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

inline Outcome RunGame(const std::filesystem::path& folder, const std::string& args,
                       const std::string& environment = "") {
    const std::filesystem::path out = folder / "stdout.txt";
    const std::filesystem::path err = folder / "stderr.txt";
    const std::string command = "env -i HOME='" + folder.string() + "' " + environment + " '" + CORVALEN_EXECUTABLE +
                                "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempFolder::Read(out), TempFolder::Read(err)};
}

}  // namespace corvalen::testing

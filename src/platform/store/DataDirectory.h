// Where the game keeps its files: the folder chosen from the command line, the environment or the home folder.
// Errors come back as text naming the folder, what chose it and the fix, for the caller to show.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace corvalen::platform {

class DataDirectory {
public:
    // Reads one environment variable; nullopt when it is not set. Tests pass their own.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    static constexpr const char* StoreFileName = "prefs.sqlite";

    // The process's environment.
    static std::optional<std::string> ProcessEnvironment(const std::string& name);

    // Chooses the folder without touching the disk. The first that is given wins: the override
    // (--data-dir), CORVALEN_DATA_DIR, $XDG_DATA_HOME/corvalen, $HOME/.local/share/corvalen.
    // Empty values count as not given, and so does a relative XDG_DATA_HOME, as the XDG rules say.
    static DataDirectory Choose(const std::optional<std::string>& override,
                                const Environment& environment = ProcessEnvironment);

    // Choose, then create the folder and its parents when missing.
    static DataDirectory Prepare(const std::optional<std::string>& override,
                                 const Environment& environment = ProcessEnvironment);

    // Creates the chosen folder and its parents when missing; false with Error() set when it cannot.
    bool Create();

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    // The folder, empty when none could be chosen.
    const std::string& Path() const { return path_; }
    // What chose the folder: "--data-dir", "CORVALEN_DATA_DIR", "XDG_DATA_HOME" or "HOME".
    const std::string& Source() const { return source_; }
    // The preferences file inside the folder.
    std::string StoreFile() const;

private:
    std::string path_;
    std::string source_;
    std::string error_;
};

}  // namespace corvalen::platform

// Choosing and creating the data folder. Only the error-code forms of std::filesystem are used,
// so a folder that cannot be made is reported to the caller instead of thrown past it.
#include "platform/store/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace corvalen::platform {

namespace {

// Works out one folder for saved games from the command line or environment, and creates it on
// disk when asked. Choose fills in either path_ and source_ or error_; Prepare goes on to Create
// only when no error was left. Create then sets or clears error_ according to what the disk
// allowed. Choose reads variables through this helper, which turns a missing reader, an unset
// variable and an empty value alike into nullopt.
std::optional<std::string> NonEmpty(const DataDirectory::Environment& environment, const std::string& name) {
    if (!environment) {
        return std::nullopt;
    }
    std::optional<std::string> value = environment(name);
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::string> DataDirectory::ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) {
        return std::nullopt;
    }
    // Copied at once, since a later change to the environment may overwrite the buffer getenv
    // points into.
    return std::string(value);
}

DataDirectory DataDirectory::Choose(const std::optional<std::string>& override, const Environment& environment) {
    DataDirectory directory;
    if (override && !override->empty()) {
        directory.path_ = *override;
        directory.source_ = "--data-dir";
    } else if (auto own = NonEmpty(environment, "CORVALEN_DATA_DIR")) {
        directory.path_ = *own;
        directory.source_ = "CORVALEN_DATA_DIR";
    } else if (auto xdg = NonEmpty(environment, "XDG_DATA_HOME"); xdg && xdg->front() == '/') {
        directory.path_ = (std::filesystem::path(*xdg) / "corvalen").string();
        directory.source_ = "XDG_DATA_HOME";
    } else if (auto home = NonEmpty(environment, "HOME")) {
        directory.path_ = (std::filesystem::path(*home) / ".local" / "share" / "corvalen").string();
        directory.source_ = "HOME";
    } else {
        directory.error_ =
            "No folder for saved games: none of --data-dir, CORVALEN_DATA_DIR, XDG_DATA_HOME or HOME is set. "
            "Start the game with --data-dir <folder>.";
    }
    return directory;
}

DataDirectory DataDirectory::Prepare(const std::optional<std::string>& override, const Environment& environment) {
    DataDirectory directory = Choose(override, environment);
    if (directory.Ok()) {
        directory.Create();
    }
    return directory;
}

bool DataDirectory::Create() {
    if (path_.empty()) {
        // A message left by Choose says more, so it is kept; this one serves an object that never
        // went through Choose.
        if (error_.empty()) {
            error_ = "No folder for saved games was chosen.";
        }
        return false;
    }
    const std::filesystem::path folder(path_);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories reports nothing when the path already exists, even as a file.
    if (!error && !std::filesystem::is_directory(folder, error) && !error) {
        error_ = "The data folder " + path_ + " (chosen by " + source_ +
                 ") exists but is not a folder. Move that file away or choose another folder with --data-dir.";
        return false;
    }
    // Both filesystem calls above write to the same error, so a failed folder check is reported
    // here too.
    if (error) {
        error_ = "Cannot create the data folder " + path_ + " (chosen by " + source_ + "): " + error.message() +
                 ". Check the permissions of its parent folders or choose another folder with --data-dir.";
        return false;
    }
    // A failed attempt keeps path_, so Create can be called again; clearing the old message makes
    // Ok() true after a success.
    error_.clear();
    return true;
}

std::string DataDirectory::StoreFile() const {
    // Without this check an empty path would yield the bare file name, which points into the
    // current working directory.
    if (path_.empty()) {
        return {};
    }
    return (std::filesystem::path(path_) / StoreFileName).string();
}

}  // namespace corvalen::platform

// A temporary folder for a test, removed with everything in it when the test ends; and reading or writing a file
// whole.
#pragma once

#include <filesystem>
#include <string>

namespace corvalen::testing {

class TempFolder {
public:
    // A new, empty folder under /tmp named prefix-XXXXXX; an empty path if none could be made.
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // The file's whole text, byte for byte, or an empty text when it cannot be read.
    static std::string Read(const std::filesystem::path& file);
    // Replaces the file's bytes with these, creating it if need be.
    static void Write(const std::filesystem::path& file, const std::string& bytes);

private:
    std::filesystem::path path_;
};

}  // namespace corvalen::testing

// The desktop install: cmake --install puts the game, its menu entry, its icons at every size and its metainfo
// under the prefix, the entry names the installed game, and the freedesktop validators accept both files.
#include <gtest/gtest.h>

#include "support/ExecutableFixture.h"
#include "support/TempFolder.h"
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test installs the build into its own folder by running cmake through a shell, then reads
// back the files that landed there. One test checks a plain prefix, one a staged install, and one
// hands the installed files to outside validators when the machine has them. Shell commands pass
// through one helper that returns exit code and output together, so a failed check can print what
// the tool said. The id below names the menu entry, metainfo and icon files and is also looked for
// inside the first two, so all of them must agree on it.
constexpr const char* AppId = "net.corvalen.Corvalen";

// The exit code is -1 when the shell did not exit normally, and output holds both streams in the
// order they were written.
struct Outcome {
    int exitCode;
    std::string output;
};

class InstallTest : public corvalen::testing::ExecutableFixture {
protected:
    Outcome Shell(const std::string& command) const {
        const fs::path output = folder / "output.txt";
        // The redirection binds to the last command only, so pass a single command. Each call
        // overwrites output.txt, which is why its text is read before returning.
        const int status = std::system((command + " >'" + output.string() + "' 2>&1").c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(output)};
    }

    static bool Have(const std::string& tool) {
        // The lookup is built into the shell, so nothing is started; a status of 0 already means a
        // normal exit with code 0.
        return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
    }

    // Installs this build under prefix; DESTDIR, when given, moves where the files land.
    void Install(const fs::path& prefix, const std::string& destdir = "") const {
        // cmake --install needs the build tree's top folder, so the executable must lie directly
        // in it.
        const fs::path build = fs::path(CORVALEN_EXECUTABLE).parent_path();
        const Outcome installed = Shell((destdir.empty() ? std::string() : "DESTDIR='" + destdir + "' ") +
                                        "cmake --install '" + build.string() + "' --prefix '" + prefix.string() + "'");
        // A fatal failure here leaves only this helper; the calling test carries on with its next
        // line.
        ASSERT_EQ(installed.exitCode, 0) << installed.output;
    }

    // Width and height from a PNG's header; 0 x 0 when the file is no PNG.
    static std::pair<std::uint32_t, std::uint32_t> PngSize(const fs::path& file) {
        const std::string bytes = Read(file);
        // 24 bytes cover the signature (8), the chunk length (4), the IHDR tag (4), the width (4)
        // and the height (4), so both reads below stay in range.
        if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
            return {0, 0};
        }
        auto word = [&bytes](std::size_t at) {
            std::uint32_t value = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                // PNG stores numbers high byte first: 00 00 02 00 gives 0, 0, 2, then 2 * 256 + 0
                // = 512. Without the unsigned cast, the byte 80 of a 128-pixel icon could
                // sign-extend and set all the higher bits.
                value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
            }
            return value;
        };
        return {word(16), word(20)};
    }
};

TEST_F(InstallTest, ThePrefixHoldsTheGameItsEntryIconsAndMetainfo) {
    const fs::path prefix = folder / "prefix";
    Install(prefix);
    const fs::path binary = prefix / "bin" / "corvalen";
    ASSERT_TRUE(fs::exists(binary));
    const Outcome version = Shell("'" + binary.string() + "' --version");
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only there, so this tests how the output
    // starts.
    EXPECT_EQ(version.output.rfind("corvalen ", 0), 0u) << version.output;

    const std::string entry = Read(prefix / "share" / "applications" / (std::string(AppId) + ".desktop"));
    // The newlines on both sides pin the whole line: a TryExec line or extra arguments would not
    // match.
    EXPECT_NE(entry.find("\nExec=" + binary.string() + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" + std::string(AppId) + "\n"), std::string::npos) << entry;
    EXPECT_EQ(entry.find('@'), std::string::npos) << "a placeholder was left: " << entry;

    const std::string metainfo = Read(prefix / "share" / "metainfo" / (std::string(AppId) + ".metainfo.xml"));
    EXPECT_NE(metainfo.find("<id>" + std::string(AppId) + "</id>"), std::string::npos);
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + std::string(AppId) + ".desktop</launchable>"),
              std::string::npos);

    for (const std::uint32_t size : {16u, 24u, 32u, 48u, 64u, 128u, 256u, 512u}) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = prefix / "share" / "icons" / "hicolor" / square / "apps" / (std::string(AppId) + ".png");
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }
    const std::string svg =
        Read(prefix / "share" / "icons" / "hicolor" / "scalable" / "apps" / (std::string(AppId) + ".svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
}

TEST_F(InstallTest, AStagedInstallNamesTheGameWhereItWillLive) {
    const fs::path stage = folder / "stage";
    // DESTDIR goes in front of the prefix, so files land in stage/usr while the entry must still
    // say /usr.
    Install("/usr", stage.string());
    EXPECT_TRUE(fs::exists(stage / "usr" / "bin" / "corvalen"));
    const std::string entry = Read(stage / "usr" / "share" / "applications" / (std::string(AppId) + ".desktop"));
    EXPECT_NE(entry.find("\nExec=/usr/bin/corvalen\n"), std::string::npos) << entry;
}

TEST_F(InstallTest, TheFreedesktopValidatorsAcceptTheEntryAndTheMetainfo) {
    const bool desktopValidator = Have("desktop-file-validate");
    const bool appstreamValidator = Have("appstreamcli");
    // One validator is enough to go on; its half is then checked alone.
    if (!desktopValidator && !appstreamValidator) {
        GTEST_SKIP() << "neither desktop-file-validate (desktop-file-utils) nor appstreamcli (appstream) is "
                        "installed; scripts/install-deps.sh installs both";
    }
    const fs::path prefix = folder / "prefix";
    Install(prefix);
    if (desktopValidator) {
        const Outcome checked =
            Shell("desktop-file-validate '" +
                  (prefix / "share" / "applications" / (std::string(AppId) + ".desktop")).string() + "'");
        EXPECT_EQ(checked.exitCode, 0) << checked.output;
        // The validator can print warnings and still exit with 0, so silence is required as well.
        EXPECT_EQ(checked.output, "") << "desktop-file-validate has remarks";
    }
    if (appstreamValidator) {
        const Outcome checked =
            Shell("appstreamcli validate --no-net '" +
                  (prefix / "share" / "metainfo" / (std::string(AppId) + ".metainfo.xml")).string() + "'");
        EXPECT_EQ(checked.exitCode, 0) << checked.output;
        // The whole tree: the metainfo's launchable and icon must be the installed ones.
        const Outcome tree = Shell("appstreamcli validate-tree --no-net '" + prefix.string() + "'");
        EXPECT_EQ(tree.exitCode, 0) << tree.output;
        // Errors and warnings fail the test by their markers; milder hints may remain.
        EXPECT_EQ(tree.output.find("E:"), std::string::npos) << tree.output;
        EXPECT_EQ(tree.output.find("W:"), std::string::npos) << tree.output;
    }
}

}  // namespace

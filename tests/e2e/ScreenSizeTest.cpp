// The executable on screens of every shape, headless: --screen sets the screen a tap and the dump measure in,
// and the dump's controls and label extents all lie inside it, so layouts are tested without pixels.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the real program headless on four screen sizes and checks the geometry it prints. DumpOn
// writes a short script, runs the program through the shell and returns the first JSON line of its
// output with the exit code. Boxes then cuts one object of that line into named rectangles, and
// the tests compare these with the screen size in canvas units. The text matching relies on the
// dump being compact JSON on one line.
struct Box {
    std::string name;
    double x, y, width, height;
};

// Every "name":[x,y,width,height] inside the dump's object field of that name.
std::vector<Box> Boxes(const std::string& dump, const std::string& field) {
    std::vector<Box> boxes;
    // A field that is absent gives an empty list, not an error; the minimum counts in the test
    // turn that into a failure.
    const auto at = dump.find("\"" + field + "\":{");
    if (at == std::string::npos) {
        return boxes;
    }
    // The values are arrays, so the first closing brace ends the object and entries of later
    // objects stay out.
    const std::string body = dump.substr(at, dump.find('}', at) - at);
    static const std::regex entry(R"re("([^"]+)":\[([-0-9.eE]+),([-0-9.eE]+),([-0-9.eE]+),([-0-9.eE]+)\])re");
    for (std::sregex_iterator it(body.begin(), body.end(), entry), end; it != end; ++it) {
        boxes.push_back({(*it)[1], std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), std::stod((*it)[5])});
    }
    return boxes;
}

class ScreenSizeTest : public ::testing::Test {
protected:
    corvalen::testing::TempFolder temp{"corvalen-screen"};

    // One dump after a second of play on a screen of that size, and the run's exit code.
    std::string DumpOn(const std::string& size, int& code) {
        const fs::path folder = temp.Path();
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the program reads it.
        std::ofstream(folder / "script.txt") << "wait 1\ndump\n";
        // The size is part of the data folder's name, so no size starts from the game another one
        // saved.
        const std::string command = std::string("'") + CORVALEN_EXECUTABLE + "' --headless --screen " + size +
                                    " --data-dir '" + (folder / ("data" + size)).string() +
                                    "' --start-time '2026-03-01 09:00:00' --script '" +
                                    (folder / "script.txt").string() + "' >'" + (folder / "out.txt").string() +
                                    "' 2>'" + (folder / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        // A run ended by a signal gives -1, which matches neither 0 nor 2, the codes the tests
        // expect.
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(folder / "out.txt");
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.front() == '{') {
                return line;
            }
        }
        return {};
    }
};

TEST_F(ScreenSizeTest, EveryControlAndEveryTextLiesInsideTheScreenOfEachShape) {
    struct Case {
        const char* size;
        const char* screen;  // the tap coordinates: canvas units
    };
    // Canvas units are pixels divided by one scale for both axes: 1536x2048 over 2048/1920 gives
    // 1440x1920, and 540x960 over 0.5 gives 1080x1920.
    const Case cases[] = {{"540x960", "[1080,1920]"},
                          {"1080x2400", "[1080,2400]"},
                          {"1536x2048", "[1440,1920]"},
                          {"1920x1080", "[1920,1080]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        int code = -1;
        const std::string dump = DumpOn(c.size, code);
        ASSERT_EQ(code, 0);
        double width = 0, height = 0;
        std::sscanf(c.screen, "[%lf,%lf]", &width, &height);
        std::smatch screen;
        ASSERT_TRUE(std::regex_search(dump, screen, std::regex(R"re("screen":\[([-0-9.eE]+),([-0-9.eE]+)\])re")));
        EXPECT_NEAR(std::stod(screen[1]), width, 0.01);
        EXPECT_NEAR(std::stod(screen[2]), height, 0.01);
        const std::vector<Box> controls = Boxes(dump, "controls");
        const std::vector<Box> texts = Boxes(dump, "labelExtents");
        // Without these minimums an empty list would pass the loop below unchecked.
        EXPECT_GE(controls.size(), 10u);
        EXPECT_GE(texts.size(), 20u);
        for (const auto* list : {&controls, &texts}) {
            for (const Box& box : *list) {
                // The 0.01 allows for rounding: on a width of 1080, a box at 900 may be 180 wide
                // but not 181.
                EXPECT_TRUE(box.x >= -0.01 && box.y >= -0.01 && box.x + box.width <= width + 0.01 &&
                            box.y + box.height <= height + 0.01)
                    << box.name << " [" << box.x << "," << box.y << "," << box.width << "," << box.height << "]";
            }
        }
    }
}

TEST_F(ScreenSizeTest, ASizeThatIsNoSizeIsRefusedBeforeAnythingRuns) {
    int code = -1;
    DumpOn("1080", code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(corvalen::testing::TempFolder::Read(temp.Path() / "err.txt").find("--screen takes a size in pixels"),
              std::string::npos);
}

}  // namespace

// The executable on screens of every shape, headless: --screen sets the screen a tap and the dump measure in,
// and the dump's controls and label extents all lie inside it, so layouts are tested without pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Dumps.h"
#include "support/ExecutableFixture.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using corvalen::testing::Json;

// Runs the real program headless on four screen sizes and checks the geometry it prints. DumpOn
// writes a short script, runs the program through the shell and returns the first JSON line of its
// output with the exit code. Boxes then cuts one object of that line into named rectangles, and
// the tests compare these with the screen size in canvas units. The text matching relies on the
// dump being compact JSON on one line.
struct Box {
    std::string name;
    double x, y, width, height;
};

// Every "name":[x,y,width,height] of the dump's object field of that name.
std::vector<Box> Boxes(const Json& dump, const std::string& field) {
    std::vector<Box> boxes;
    for (const auto& [name, box] : dump.at(field).items()) {
        EXPECT_EQ(box.size(), 4u) << name;
        boxes.push_back(
            {name, box.at(0).get<double>(), box.at(1).get<double>(), box.at(2).get<double>(), box.at(3).get<double>()});
    }
    return boxes;
}

class ScreenSizeTest : public corvalen::testing::ExecutableFixture {
protected:
    // A second of play on a screen of that size, ending with a dump.
    corvalen::testing::Outcome DumpOn(const std::string& size) const {
        return Play(folder / ("data" + size), "wait 1\ndump\n", "--headless --screen " + size);
    }
};

TEST_F(ScreenSizeTest, EveryControlAndEveryTextLiesInsideTheScreenOfEachShape) {
    struct Case {
        const char* size;
        // The tap coordinates: canvas units.
        double width, height;
    };
    const Case cases[] = {
        {"540x960", 1080, 1920}, {"1080x2400", 1080, 2400}, {"1536x2048", 1440, 1920}, {"1920x1080", 1920, 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const corvalen::testing::Outcome run = DumpOn(c.size);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Json dump = corvalen::testing::OnlyDump(run.out);
        const double width = c.width, height = c.height;
        const Json& screen = dump.at("screen");
        ASSERT_EQ(screen.size(), 2u) << screen;
        EXPECT_NEAR(screen.at(0).get<double>(), width, 0.01);
        EXPECT_NEAR(screen.at(1).get<double>(), height, 0.01);
        const std::vector<Box> controls = Boxes(dump, "controls");
        const std::vector<Box> texts = Boxes(dump, "labelExtents");
        EXPECT_GE(controls.size(), 10u);
        EXPECT_GE(texts.size(), 20u);
        for (const auto* list : {&controls, &texts}) {
            for (const Box& box : *list) {
                EXPECT_TRUE(box.x >= -0.01 && box.y >= -0.01 && box.x + box.width <= width + 0.01 &&
                            box.y + box.height <= height + 0.01)
                    << box.name << " [" << box.x << "," << box.y << "," << box.width << "," << box.height << "]";
            }
        }
    }
}

TEST_F(ScreenSizeTest, ASizeThatIsNoSizeIsRefusedBeforeAnythingRuns) {
    const corvalen::testing::Outcome run = DumpOn("1080");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--screen takes a size in pixels"), std::string::npos) << run.err;
}

}  // namespace

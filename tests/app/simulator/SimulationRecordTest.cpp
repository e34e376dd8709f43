// The simulation's files as a failing disk leaves them: each ends at its last whole line, the failure names the
// file, and nothing is written after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <sys/resource.h>

#include "app/simulator/SimulationRecord.h"
#include "support/FileSizeCap.h"
#include "support/TempFolder.h"

namespace corvalen::app {
namespace {

namespace fs = std::filesystem;

TEST(SimulationRecordTest, AWriteThatStopsShortIsTakenBackToTheLastWholeLine) {
    const testing::TempFolder temp("corvalen-record");
    ASSERT_FALSE(temp.Path().empty());
    const std::string folder = (temp.Path() / "run").string();
    SimulationRecord record;
    std::string error;
    ASSERT_TRUE(record.Open(folder, "# header\n", error)) << error;
    const auto header = fs::file_size(fs::path(folder) / SimulationRecord::RunFile);
    SimulationRecord::Row row;
    record.AddRow(row);
    const auto oneRow = fs::file_size(fs::path(folder) / SimulationRecord::RunFile);
    ASSERT_GT(oneRow, header);
    {
        // Room for the header, two rows and a half.
        const testing::FileSizeCap cap(static_cast<rlim_t>(oneRow + (oneRow - header) * 3 / 2));
        for (int minute = 1; minute <= 5; ++minute) {
            row.seconds = 60.0 * minute;
            record.AddRow(row);
        }
    }
    const std::string expected = "cannot write " + folder + "/run.csv (File too large); name another folder with --out";
    EXPECT_EQ(record.Failure(), expected);
    // Once failed, nothing more is written anywhere, even where there is room again.
    row.seconds = 600.0;
    record.AddRow(row);
    record.AddMilestone(600.0, 1, "player_level", "2");
    record.AddScriptLine("dump");
    EXPECT_FALSE(record.Close(error));
    EXPECT_EQ(error, expected);

    const std::string text = testing::TempFolder::Read(fs::path(folder) / SimulationRecord::RunFile);
    // The header and the rows of minutes 0 and 1, whole; the part of minute 2's row that fitted is gone.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1, 3), "60,") << text;
    EXPECT_EQ(testing::TempFolder::Read(fs::path(folder) / SimulationRecord::MilestonesFile),
              "seconds,minutes,world,event,value\n");
    EXPECT_EQ(testing::TempFolder::Read(fs::path(folder) / SimulationRecord::ScriptFile), "# header\n");
}

}  // namespace
}  // namespace corvalen::app

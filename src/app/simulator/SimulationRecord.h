// The files a simulation leaves: run.csv (one row a simulated minute), milestones.csv (when each level, cap and
// world came) and purchases.script (the run as a play script, so anyone can replay it and check the numbers).
//
// Each line goes to its file the moment it is complete, as one write of the whole line, so a run that is killed
// keeps every row it finished. A line counts only with its line break: a last line without one is what a kill in
// the middle of that write left, and a reader drops it. A write that fails (a full disk) is taken back to the last
// whole line, so only a kill can leave such a tail.
#pragma once

#include <array>
#include <string>

#include "economy/UpgradeKinds.h"

namespace corvalen::app {

class SimulationRecord {
public:
    static constexpr const char* RunFile = "run.csv";
    static constexpr const char* MilestonesFile = "milestones.csv";
    static constexpr const char* ScriptFile = "purchases.script";

    struct Row {
        double seconds = 0.0;
        int world = 1;
        double money = 0.0;
        double earned = 0.0;
        int player = 1;
        // Each upgrade kind's level, in the order of UpgradeKinds: a column "<word>_level" each.
        std::array<int, UpgradeKinds::Count> levels = Ones();
        double incomePerSecond = 0.0;
        double faresPerSecond = 0.0;

        static constexpr std::array<int, UpgradeKinds::Count> Ones() {
            std::array<int, UpgradeKinds::Count> ones{};
            ones.fill(1);
            return ones;
        }
    };

    SimulationRecord() = default;
    ~SimulationRecord();
    SimulationRecord(const SimulationRecord&) = delete;
    SimulationRecord& operator=(const SimulationRecord&) = delete;

    // Creates the folder when missing and the three files in it, replacing earlier ones; false with error set.
    bool Open(const std::string& folder, const std::string& scriptHeader, std::string& error);

    void AddRow(const Row& row);
    void AddMilestone(double seconds, int world, const std::string& event, const std::string& value);
    // One line of the play script; runs of frames are gathered into one "frames N" line.
    void AddFrames(long long frames);
    void AddScriptLine(const std::string& line);

    // Why the first write that failed failed, in one line naming the file; empty while every write succeeded.
    // After a failure nothing more is written, so each file ends at its last whole line.
    const std::string& Failure() const { return failure_; }

    // Writes the gathered frames and closes the files; false with error set when a write failed.
    bool Close(std::string& error);

    const std::string& Folder() const { return folder_; }

    // Money and rates as the dump prints money: 15 significant digits, a point, no grouping.
    static std::string Number(double value);

private:
    struct File {
        int descriptor = -1;
        const char* name = "";
    };

    void Put(File& file, const std::string& lines);
    void FlushFrames();

    std::string folder_;
    File run_{-1, RunFile};
    File milestones_{-1, MilestonesFile};
    File script_{-1, ScriptFile};
    long long pendingFrames_ = 0;
    std::string failure_;
};

}  // namespace corvalen::app

// The files a simulation leaves: run.csv (one row a simulated minute), milestones.csv (when each level, cap and
// world came) and purchases.script (the run as a play script, so anyone can replay it and check the numbers).
#pragma once

#include <cstdio>
#include <string>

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
        int ticket = 1;
        int speed = 1;
        int vagon = 1;
        int station = 1;
        double incomePerSecond = 0.0;
        double faresPerSecond = 0.0;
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

    // Writes what is gathered and closes the files; false with error set when a write failed.
    bool Close(std::string& error);

    const std::string& Folder() const { return folder_; }

    // Money and rates as the dump prints money: 15 significant digits, a point, no grouping.
    static std::string Number(double value);

private:
    void FlushFrames();

    std::string folder_;
    std::FILE* run_ = nullptr;
    std::FILE* milestones_ = nullptr;
    std::FILE* script_ = nullptr;
    long long pendingFrames_ = 0;
    bool failed_ = false;
};

}  // namespace corvalen::app

// Writing the simulation's files as it runs, so a run stopped early still leaves every row it reached.
// Numbers never pass through the C locale: money uses the game's own invariant number text.
#include "app/SimulationRecord.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "economy/SavedText.h"
#include "platform/locale/Culture.h"

namespace corvalen::app {

namespace {

// Skips a null file without counting it as a failure. A short write sets the flag, which stays set
// until Close reports it, so callers needn't check each row.
void Put(std::FILE* file, const std::string& text, bool& failed) {
    if (file != nullptr && std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
        failed = true;
    }
}

}  // namespace

// Closes what an early return left open, such as after a failed Open. After an explicit Close it
// finds null handles and no gathered frames, so it does nothing.
SimulationRecord::~SimulationRecord() {
    std::string ignored;
    Close(ignored);
}

std::string SimulationRecord::Number(double value) {
    return SavedText::FormatNumber(value, platform::Culture::Invariant());
}

bool SimulationRecord::Open(const std::string& folder, const std::string& scriptHeader, std::string& error) {
    std::error_code problem;
    std::filesystem::create_directories(folder, problem);
    // The error code is tested, not the return value, which is also false when the folder already
    // exists.
    if (problem) {
        error = "cannot make the folder " + folder + " (" + problem.message() + "); name another with --out";
        return false;
    }
    folder_ = folder;
    const std::pair<const char*, std::FILE**> files[] = {
        {RunFile, &run_}, {MilestonesFile, &milestones_}, {ScriptFile, &script_}};
    for (const auto& [name, file] : files) {
        const std::string path = folder + "/" + name;
        *file = std::fopen(path.c_str(), "w");
        // Files opened before the failing one stay in their members, and Close or the destructor
        // closes them.
        if (*file == nullptr) {
            error = "cannot write " + path + " (" + std::strerror(errno) + "); name another folder with --out";
            return false;
        }
    }
    Put(run_,
        "seconds,minutes,world,money,earned,player_level,ticket_level,speed_level,vagon_level,station_level,"
        "income_per_second,fares_per_second\n",
        failed_);
    Put(milestones_, "seconds,minutes,world,event,value\n", failed_);
    Put(script_, scriptHeader, failed_);
    return true;
}

void SimulationRecord::AddRow(const Row& row) {
    // The order must match the header line written in Open. A row at 120 seconds has 2 in the
    // minutes column.
    Put(run_,
        Number(row.seconds) + "," + Number(row.seconds / 60.0) + "," + std::to_string(row.world) + "," +
            Number(row.money) + "," + Number(row.earned) + "," + std::to_string(row.player) + "," +
            std::to_string(row.ticket) + "," + std::to_string(row.speed) + "," + std::to_string(row.vagon) + "," +
            std::to_string(row.station) + "," + Number(row.incomePerSecond) + "," + Number(row.faresPerSecond) +
            "\n",
        failed_);
}

void SimulationRecord::AddMilestone(double seconds, int world, const std::string& event, const std::string& value) {
    // Event and value go in unquoted, so neither may hold a comma or a line break.
    Put(milestones_,
        Number(seconds) + "," + Number(seconds / 60.0) + "," + std::to_string(world) + "," + event + "," + value + "\n",
        failed_);
}

void SimulationRecord::AddFrames(long long frames) { pendingFrames_ += frames; }

void SimulationRecord::FlushFrames() {
    // Three AddFrames(1) calls and then "press TicketBuy" give "frames 3" and the press below it.
    // Resetting the count keeps a second flush from repeating those frames.
    if (pendingFrames_ > 0) {
        Put(script_, "frames " + std::to_string(pendingFrames_) + "\n", failed_);
        pendingFrames_ = 0;
    }
}

void SimulationRecord::AddScriptLine(const std::string& line) {
    FlushFrames();
    Put(script_, line + "\n", failed_);
}

bool SimulationRecord::Close(std::string& error) {
    // Frames gathered since the last script line would otherwise be missing from the replay.
    FlushFrames();
    for (std::FILE** file : {&run_, &milestones_, &script_}) {
        if (*file != nullptr) {
            // fclose stands first so that it runs even after an earlier failure; it also reports
            // buffered data that could not be written.
            failed_ = std::fclose(*file) != 0 || failed_;
            *file = nullptr;
        }
    }
    if (failed_) {
        error = "could not write every row to " + folder_ + " (the disk may be full)";
        failed_ = false;
        return false;
    }
    return true;
}

}  // namespace corvalen::app

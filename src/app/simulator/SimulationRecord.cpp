// Writing the simulation's files as it runs, so a run stopped early, or killed, still leaves every row it reached.
// Numbers never pass through the C locale: money uses the game's own invariant number text.
#include "app/simulator/SimulationRecord.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include "economy/text/NumberText.h"
#include "platform/locale/Culture.h"

namespace corvalen::app {

SimulationRecord::~SimulationRecord() {
    std::string ignored;
    Close(ignored);
}

std::string SimulationRecord::Number(double value) { return NumberText::Format(value, platform::Culture::Invariant()); }

bool SimulationRecord::Open(const std::string& folder, const std::string& scriptHeader, std::string& error) {
    std::error_code problem;
    std::filesystem::create_directories(folder, problem);
    if (problem) {
        error = "cannot make the folder " + folder + " (" + problem.message() + "); name another with --out";
        return false;
    }
    folder_ = folder;
    failure_.clear();
    for (File* file : {&run_, &milestones_, &script_}) {
        const std::string path = folder + "/" + file->name;
        file->descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (file->descriptor < 0) {
            error = "cannot write " + path + " (" + std::strerror(errno) + "); name another folder with --out";
            return false;
        }
    }
    std::string header = "seconds,minutes,world,money,earned,player_level,";
    for (const UpgradeKind& kind : UpgradeKinds::Rows()) {
        header += std::string(kind.word) + "_level,";
    }
    Put(run_, header + "income_per_second,fares_per_second\n");
    Put(milestones_, "seconds,minutes,world,event,value\n");
    Put(script_, scriptHeader);
    return true;
}

void SimulationRecord::Put(File& file, const std::string& lines) {
    if (file.descriptor < 0 || !failure_.empty()) {
        return;
    }
    // Unbuffered on purpose: what a kill leaves is what reached the system, and a whole line reaches it in one
    // call. Only a full disk or a signal splits a write; the rest is then retried from where it stopped.
    const off_t before = ::lseek(file.descriptor, 0, SEEK_CUR);
    std::size_t written = 0;
    while (written < lines.size()) {
        const ssize_t count = ::write(file.descriptor, lines.data() + written, lines.size() - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        const int error = count < 0 ? errno : ENOSPC;  // a write of nothing at all: the disk took no more
        // The part of the line that did reach the file goes again, so every file ends at a whole line.
        if (before >= 0 && ::ftruncate(file.descriptor, before) == 0) {
            ::lseek(file.descriptor, before, SEEK_SET);
        }
        const std::string path = folder_ + "/" + file.name;
        if (error == ENOSPC || error == EDQUOT) {
            failure_ = "the disk holding " + folder_ + " is full (" + path + ": " + std::strerror(error) +
                       "); free some space there or name another folder with --out";
        } else {
            failure_ = "cannot write " + path + " (" + std::strerror(error) + "); name another folder with --out";
        }
        return;
    }
}

void SimulationRecord::AddRow(const Row& row) {
    std::string line = Number(row.seconds) + "," + Number(row.seconds / 60.0) + "," + std::to_string(row.world) + "," +
                       Number(row.money) + "," + Number(row.earned) + "," + std::to_string(row.player) + ",";
    for (const int level : row.levels) {
        line += std::to_string(level) + ",";
    }
    Put(run_, line + Number(row.incomePerSecond) + "," + Number(row.faresPerSecond) + "\n");
}

void SimulationRecord::AddMilestone(double seconds, int world, const std::string& event, const std::string& value) {
    Put(milestones_, Number(seconds) + "," + Number(seconds / 60.0) + "," + std::to_string(world) + "," + event + "," +
                         value + "\n");
}

void SimulationRecord::AddFrames(long long frames) { pendingFrames_ += frames; }

void SimulationRecord::FlushFrames() {
    if (pendingFrames_ > 0) {
        Put(script_, "frames " + std::to_string(pendingFrames_) + "\n");
        pendingFrames_ = 0;
    }
}

void SimulationRecord::AddScriptLine(const std::string& line) {
    // The gathered frames go with the line in one write.
    std::string lines;
    if (pendingFrames_ > 0) {
        lines = "frames " + std::to_string(pendingFrames_) + "\n";
        pendingFrames_ = 0;
    }
    Put(script_, lines + line + "\n");
}

bool SimulationRecord::Close(std::string& error) {
    FlushFrames();
    for (File* file : {&run_, &milestones_, &script_}) {
        if (file->descriptor >= 0) {
            if (::close(file->descriptor) != 0 && failure_.empty()) {
                failure_ = "cannot write " + folder_ + "/" + file->name + " (" + std::strerror(errno) +
                           "); name another folder with --out";
            }
            file->descriptor = -1;
        }
    }
    if (!failure_.empty()) {
        error = failure_;
        failure_.clear();
        return false;
    }
    return true;
}

}  // namespace corvalen::app

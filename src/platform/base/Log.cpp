// The debug log's single process-wide sink.
// A mutex guards it because the audio device and scene loading may log from their own threads.
#include "platform/base/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace corvalen::platform {

namespace {

struct Sink {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool echo = true;
};

Sink& TheSink() {
    static Sink sink;
    return sink;
}

}  // namespace

void Log::Write(std::string_view line) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    if (sink.echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (sink.lines.size() == CaptureLimit) {
        sink.lines.pop_front();
    }
    sink.lines.emplace_back(line);
}

std::vector<std::string> Log::Captured() {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    return {sink.lines.begin(), sink.lines.end()};
}

void Log::ClearCapture() {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.lines.clear();
}

void Log::SetEcho(bool echo) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.echo = echo;
}

}  // namespace corvalen::platform

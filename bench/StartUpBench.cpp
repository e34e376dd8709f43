// The start in the window as a player sees it: from the game's process starting to its first frame shown (the
// window's "first frame shown" line) and to its world's first frame (the "playing;" line, said once the frame that
// opened the world has been shown), for a new player on a folder of its own each time. The game runs on the cores
// this benchmark is pinned to, in the window system the environment names (scripts/bench.sh: SDL's offscreen
// driver and Mesa's software renderer). CORVALEN_BENCH_EXECUTABLE=PATH times another build of the game, for a
// before-and-after in one sitting. The second run has Mesa's shader cache off, as at the first start after an
// install or a driver update: the software renderer then compiles every shader the first frames draw with.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Start {
    double firstFrame = -1.0;  // seconds from the fork, or -1 when the line never came
    double world = -1.0;
};

// Runs the game for a few frames and reads its standard error as it comes.
Start StartOnce(const std::string& folder, bool cold) {
    Start start;
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return start;
    }
    const Clock::time_point forked = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(pipe[1], STDERR_FILENO);
        close(pipe[0]);
        if (cold) {
            setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        }
        const char* other = std::getenv("CORVALEN_BENCH_EXECUTABLE");
        const char* program = other != nullptr && *other != '\0' ? other : CORVALEN_EXECUTABLE;
        execl(program, program, "--frames", "5", "--data-dir", folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe[1]);
    std::string text;
    char buffer[4096];
    ssize_t read = 0;
    while (child > 0 && (read = ::read(pipe[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(read));
        const double now = std::chrono::duration<double>(Clock::now() - forked).count();
        if (start.firstFrame < 0 && text.find("window: first frame shown\n") != std::string::npos) {
            start.firstFrame = now;
        }
        if (start.world < 0 && text.find("playing;") != std::string::npos) {
            start.world = now;
        }
    }
    close(pipe[0]);
    int status = 0;
    if (child > 0) {
        waitpid(child, &status, 0);
    }
    return start;
}

void BM_WindowFirstFrame(benchmark::State& state) {
    double worlds = 0.0;
    for (auto _ : state) {
        char name[] = "/tmp/corvalen-start-XXXXXX";
        const char* folder = mkdtemp(name);
        if (folder == nullptr) {
            state.SkipWithError("no scratch folder in /tmp");
            return;
        }
        const Start start = StartOnce(folder, state.range(0) != 0);
        std::filesystem::remove_all(folder);
        if (start.firstFrame < 0 || start.world < 0) {
            state.SkipWithError("the game showed no window: SDL_VIDEODRIVER=offscreen and Mesa's drivers are needed");
            return;
        }
        state.SetIterationTime(start.firstFrame);
        worlds += start.world;
    }
    state.counters["world_ms"] = benchmark::Counter(worlds * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowFirstFrame)
    ->ArgName("cold")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

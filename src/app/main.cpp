// The corvalen executable: reads the command line, picks a backend and runs the frame loop.
// Until the window backend exists every run is headless.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

void PrintHelp() {
    std::puts(
        "Usage: corvalen [--headless] [--frames N | --seconds S] [--help] [--version]\n"
        "  --headless    run without a window or sound\n"
        "  --frames N    run N frames, then quit\n"
        "  --seconds S   run S seconds of game time, then quit\n"
        "  --help        show this help\n"
        "  --version     show the version");
}

bool ParseCount(std::string_view text, double& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const std::string copy(text);
    out = std::strtod(copy.c_str(), &end);
    return end != nullptr && *end == '\0' && out >= 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    double frames = -1.0;
    double seconds = -1.0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            PrintHelp();
            return 0;
        }
        if (arg == "--version") {
            std::puts("corvalen 0.1.0");
            return 0;
        }
        if (arg == "--headless") {
            continue;
        }
        if ((arg == "--frames" || arg == "--seconds") && i + 1 < argc) {
            double value = 0.0;
            if (!ParseCount(argv[++i], value)) {
                std::fprintf(stderr, "corvalen: %s takes a number of at least 0, not \"%s\"\n", argv[i - 1], argv[i]);
                return 2;
            }
            (arg == "--frames" ? frames : seconds) = value;
            continue;
        }
        std::fprintf(stderr, "corvalen: unknown option \"%s\" (see corvalen --help)\n", argv[i]);
        return 2;
    }

    corvalen::platform::Engine engine;
    corvalen::platform::HeadlessRunner runner(engine);
    if (seconds >= 0.0) {
        const long long ran = runner.RunSeconds(seconds);
        std::printf("corvalen: ran %lld headless frames\n", ran);
    } else {
        const long long count = frames >= 0.0 ? static_cast<long long>(frames) : 600;
        runner.RunFrames(count);
        std::printf("corvalen: ran %lld headless frames\n", count);
    }
    return 0;
}

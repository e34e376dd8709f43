// The page's entry: page-start.js runs main once the data folder is filled and this tab holds the game's lock.
// The game outlives main (the browser runs its frames), and the page's test hook reads it through the calls below.
#include <string>

#include <emscripten/emscripten.h>

#include "app/web/WebGame.h"

// clang-format off
EM_JS(void, corvalen_page_fail, (const char* text), {
    Module.corvalenPage.fail(UTF8ToString(text));
});
// clang-format on

namespace {

corvalen::app::WebGame* game = nullptr;
std::string answer;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* corvalen_web_dump() {
    answer = game != nullptr ? game->Dump() : std::string("null");
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* corvalen_web_stats() {
    answer = game != nullptr ? game->Stats() : std::string("null");
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* corvalen_web_labels() {
    answer = game != nullptr ? game->DrawnLabels() : std::string("null");
    return answer.c_str();
}

int main() {
    // Never destroyed: the page ends the game by going away, after pagehide has saved it.
    auto* starting = new corvalen::app::WebGame();
    std::string error;
    if (!starting->Start(error)) {
        corvalen_page_fail(error.c_str());
        return 1;
    }
    game = starting;
    return 0;
}

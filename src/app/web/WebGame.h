// The game in a browser page: the same store, services and scenes as the desktop game, on the browser backend, with
// the data folder the page's script has filled from IndexedDB. It lives as long as the page.
#pragma once

#include <memory>
#include <string>

#include "app/web/PageMessages.h"
#include "platform/core/Engine.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebStorage.h"

namespace corvalen::app {

class WebGame {
public:
    WebGame() = default;
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Opens the screen and the saved game and starts the frame loop. False with error naming the problem and the
    // fix when the game cannot start (no WebGL2, a saved game that cannot be read); nothing is saved then.
    bool Start(std::string& error);

    // The script's dump of the game as it is now.
    std::string Dump();
    // {"frames":N,"averageFrameMs":..,"longestFrameMs":..,"storage":{...}}, for the page's test hook.
    std::string Stats() const;
    // What the page's test hook measures of the labels drawn now (see PageMessages::DrawnLabels).
    std::string DrawnLabels() const { return messages_.DrawnLabels(); }

private:
    void AfterFrame();

    platform::WebStorage storage_;
    platform::Engine engine_;
    PageMessages messages_{engine_};
    std::unique_ptr<platform::WebBackend> backend_;
    bool firstFrameReported_ = false;
};

}  // namespace corvalen::app

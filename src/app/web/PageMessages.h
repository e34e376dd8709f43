// The game's side of the page's own messages (web/page-start.js): the page's notices stand clear of the game's
// controls by keeping to a part of the screen that holds none, except while a window of the game is open over it,
// which this tells the page after each frame where that changes. It also measures, for the page's test hook, the
// size each message of the game is drawn at.
#pragma once

#include <string>

namespace corvalen::platform {
class Engine;
}  // namespace corvalen::platform

namespace corvalen::app {

class PageMessages {
public:
    explicit PageMessages(platform::Engine& engine) : engine_(engine) {}

    // After each frame: tells the page when a window of the game opens or every one has closed.
    void AfterFrame();

    // {"name":{"text":..,"pixels":N,"box":[x,y,width,height]},...} for every label drawn now: pixels is the
    // em of its smallest run as drawn (after any shrinking), box where its text lies, both in screen pixels from
    // the bottom-left. A name used twice is measured where it is drawn first.
    std::string DrawnLabels() const;

private:
    bool WindowOpen() const;

    platform::Engine& engine_;
    bool told_ = false;
    bool windowOpen_ = false;
};

}  // namespace corvalen::app

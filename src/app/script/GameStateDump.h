// The state a script's "dump" prints: one JSON object on one line, keyed by the game's own names.
#pragma once

#include <string>

namespace corvalen::platform {
class Engine;
}

namespace corvalen::app {

class GameStateDump {
public:
    // {"CurrentIdWorld":1,"curMoney":12,...,"speed":6,"stations":["1"],"vagons":[],"windows":[],"labels":{...},
    //  "screen":[1080,1920],"controls":{"TicketBuy":[x,y,width,height],...}}: screen is the size of the coordinates a
    //  script's tap uses (origin bottom-left), controls the rectangles of the shown buttons in them,
    //  "labelExtents":{"Money":[x,y,width,height],...} where each label's text is drawn in them.
    static std::string Json(platform::Engine& engine);

    // Pieces, for tests.
    static std::string Quote(const std::string& text);
    // The shortest decimal text that reads back as the same float.
    static std::string Number(float value);
    static std::string Number(double value);
};

}  // namespace corvalen::app

// The desktop's clipboard, through SDL: what COPY CODE puts there and PASTE CODE reads back. It needs SDL's video,
// which only a window run has.
#pragma once

#include <optional>
#include <string>

namespace corvalen::platform {

class SdlClipboard {
public:
    // False with error set when the clipboard could not take the text.
    static bool Put(const std::string& text, std::string& error);
    // The clipboard's text; empty when it holds none.
    static std::string Get();
};

}  // namespace corvalen::platform

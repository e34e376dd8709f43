// The fonts compiled into the program (DejaVu Sans and DejaVu Sans Bold), so the game reads no font file at run time
// and looks the same on every machine.
#pragma once

#include <cstddef>

namespace corvalen::platform {

struct FontBytes {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

class EmbeddedFonts {
public:
    static FontBytes Regular();
    static FontBytes Bold();
};

}  // namespace corvalen::platform

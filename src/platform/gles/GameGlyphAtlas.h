// The glyph atlas the game draws with. The desktop build bakes it when the game is built (tools/bake-glyph-atlas.cpp
// writes the texture and the glyphs' measures into a source of the program), so a start only copies it: baking at
// start took 40 % of the time to the first frame. The web build bakes it at start instead, from the embedded faces:
// the baked texture is about 190 KB more to download than the faces it is made from.
#pragma once

#include <string>

#include "platform/gles/GlyphAtlas.h"

namespace corvalen::platform {

class GameGlyphAtlas {
public:
    // Fills atlas. False, with error naming what to do, when it cannot be had.
    static bool Load(GlyphAtlas& atlas, std::string& error);
    // Whether Load copies an atlas baked when the game was built, rather than baking it.
    static bool Prebaked();
};

}  // namespace corvalen::platform

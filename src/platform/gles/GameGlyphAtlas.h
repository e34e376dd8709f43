// The glyph atlas the game draws with. The desktop build bakes it when the game is built (tools/bake-glyph-atlas.cpp
// writes the texture and the glyphs' measures into a source of the program), so a start only copies it: baking at
// start took 40 % of the time to the first frame. The web build makes it from the embedded faces instead, as the baked
// texture is about 190 KB more to download than the faces it is made from: it lays the atlas out at start from the
// glyphs' boxes alone and draws each glyph's field the first time a text shows it, since baking all of them at start
// was half the time to the page's first frame.
#pragma once

#include <string>

#include "platform/gles/GlyphAtlas.h"

namespace corvalen::platform {

class GameGlyphAtlas {
public:
    // Fills atlas. False, with error naming what to do, when it cannot be had.
    static bool Load(GlyphAtlas& atlas, std::string& error);
    // Whether Load copies an atlas baked when the game was built, rather than laying it out to bake glyph by glyph.
    static bool Prebaked();
};

}  // namespace corvalen::platform

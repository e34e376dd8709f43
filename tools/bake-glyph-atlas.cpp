// Bakes the game's glyph atlas when the game is built, with the renderer's own baker, and writes it as a source the
// program includes (src/platform/gles/GameGlyphAtlas.cpp): the texture's bytes and every glyph's measures, floats
// written in hexadecimal so they come back bit for bit.
// Usage: bake-glyph-atlas REGULAR.ttf BOLD.ttf OUTPUT.inc
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gles/GlyphAtlas.h"
#include "platform/gles/GlyphBaker.h"

namespace {

using corvalen::platform::FontFace;
using corvalen::platform::Glyph;
using corvalen::platform::GlyphAtlas;

bool Read(const char* path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.good() || in.eof();
}

std::string Float(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%af", static_cast<double>(value));
    return text;
}

void WriteFace(std::FILE* out, const GlyphAtlas& atlas, FontFace face, const char* name) {
    std::fprintf(out, "constexpr BakedGlyph %sGlyphs[] = {\n", name);
    for (const char32_t c : GlyphAtlas::Characters()) {
        if (!atlas.Has(face, c)) {
            continue;
        }
        const Glyph& g = atlas.Find(face, c);
        std::fprintf(out, "    {0x%04X, {%s, %s, %s, %s, %s, %s, %s, %s, %s}},\n", static_cast<unsigned>(c),
                     Float(g.advance).c_str(), Float(g.left).c_str(), Float(g.bottom).c_str(), Float(g.right).c_str(),
                     Float(g.top).c_str(), Float(g.u0).c_str(), Float(g.v0).c_str(), Float(g.u1).c_str(),
                     Float(g.v1).c_str());
    }
    std::fprintf(out, "};\nconstexpr BakedKerning %sKerning[] = {\n", name);
    int pairs = 0;
    for (char32_t a = 0; a < 128; ++a) {
        for (char32_t b = 0; b < 128; ++b) {
            if (const float kern = atlas.Kerning(face, a, b); kern != 0.0f) {
                std::fprintf(out, "    {0x%02X, 0x%02X, %s},\n", static_cast<unsigned>(a), static_cast<unsigned>(b),
                             Float(kern).c_str());
                ++pairs;
            }
        }
    }
    if (pairs == 0) {
        std::fprintf(out, "    {0, 0, 0.0f},\n");  // an array needs one entry; a pair of nothing kerns by nothing
    }
    std::fprintf(out, "};\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s REGULAR.ttf BOLD.ttf OUTPUT.inc\n", argc > 0 ? argv[0] : "bake-glyph-atlas");
        return 2;
    }
    std::vector<unsigned char> regular, bold;
    if (!Read(argv[1], regular) || !Read(argv[2], bold)) {
        std::fprintf(stderr, "bake-glyph-atlas: cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    GlyphAtlas atlas;
    std::string error;
    if (!corvalen::platform::GlyphBaker::Bake({regular.data(), regular.size()}, {bold.data(), bold.size()}, atlas,
                                              error)) {
        std::fprintf(stderr, "bake-glyph-atlas: %s\n", error.c_str());
        return 1;
    }
    const std::string partial = std::string(argv[3]) + ".partial";
    std::FILE* out = std::fopen(partial.c_str(), "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "bake-glyph-atlas: cannot write %s\n", partial.c_str());
        return 1;
    }
    std::fprintf(out, "// Baked by tools/bake-glyph-atlas.cpp from %s and %s; do not edit.\n", argv[1], argv[2]);
    std::fprintf(out, "constexpr int AtlasHeight = %d;\nconst unsigned char AtlasPixels[] = {\n", atlas.Height());
    const std::vector<unsigned char>& pixels = atlas.Pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        std::fprintf(out, "%u,%s", static_cast<unsigned>(pixels[i]), i % 32 == 31 ? "\n" : "");
    }
    std::fprintf(out, "\n};\nconstexpr BakedFace Faces[2] = {{%s, %s}, {%s, %s}};\n",
                 Float(atlas.Ascent(FontFace::Regular)).c_str(), Float(atlas.Descent(FontFace::Regular)).c_str(),
                 Float(atlas.Ascent(FontFace::Bold)).c_str(), Float(atlas.Descent(FontFace::Bold)).c_str());
    WriteFace(out, atlas, FontFace::Regular, "Regular");
    WriteFace(out, atlas, FontFace::Bold, "Bold");
    const bool written = std::ferror(out) == 0;
    if (std::fclose(out) != 0 || !written || std::rename(partial.c_str(), argv[3]) != 0) {
        std::fprintf(stderr, "bake-glyph-atlas: cannot write %s\n", argv[3]);
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}

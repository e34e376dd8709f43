// The glyph atlas as the texture the interface draws text with, its smaller levels made on the processor
// (MipmapChain). It is sent whole the first time it is bound; after that, glyphs whose fields were drawn since (an
// atlas baking glyph by glyph as texts first need them) send only the block of texels they changed and, in each
// smaller level, the block that reads it, made again from the level above.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/gles/GlyphAtlas.h"
#include "platform/gles/MipmapChain.h"

namespace corvalen::platform {

class GlyphAtlasTexture {
public:
    explicit GlyphAtlasTexture(GlyphAtlas& atlas) : atlas_(atlas) {}
    ~GlyphAtlasTexture();
    GlyphAtlasTexture(const GlyphAtlasTexture&) = delete;
    GlyphAtlasTexture& operator=(const GlyphAtlasTexture&) = delete;

    // Needs a current context: makes the texture on first use, sends it what the atlas drew since the last call,
    // and binds it to the active unit.
    void Bind();
    // Texels sent so far, every level counted (tests and benchmarks).
    std::size_t Sent() const { return sent_; }

private:
    void Send(int level, const MipmapChain::Block& block, const unsigned char* texels, int width);

    GlyphAtlas& atlas_;
    unsigned texture_ = 0;
    // The smaller levels as sent, kept while the atlas has glyphs to draw: a changed block is made again from them.
    std::vector<MipmapChain::Level> levels_;
    std::size_t sent_ = 0;
};

}  // namespace corvalen::platform

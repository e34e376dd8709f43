#include "platform/gles/GlyphAtlasTexture.h"

#include <GLES3/gl3.h>

namespace corvalen::platform {

GlyphAtlasTexture::~GlyphAtlasTexture() {
    if (texture_ != 0) {
        glDeleteTextures(1, &texture_);
    }
}

void GlyphAtlasTexture::Send(int level, const MipmapChain::Block& block, const unsigned char* texels, int width) {
    if (block.Empty()) {
        return;
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
    glTexSubImage2D(GL_TEXTURE_2D, level, block.x0, block.y0, block.x1 - block.x0, block.y1 - block.y0, GL_RED,
                    GL_UNSIGNED_BYTE,
                    texels + static_cast<std::size_t>(block.y0) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(block.x0));
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    sent_ += static_cast<std::size_t>(block.x1 - block.x0) * static_cast<std::size_t>(block.y1 - block.y0);
}

void GlyphAtlasTexture::Bind() {
    const unsigned char* texels = atlas_.Pixels().data();
    const int width = atlas_.Width(), height = atlas_.Height();
    if (texture_ == 0) {
        atlas_.TakeDrawn();  // what is drawn so far goes in whole
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, texels);
        sent_ += atlas_.Pixels().size();
        // Small text samples the field several atlas pixels per screen pixel: the mipmaps average it first, so
        // thin strokes (the bars of an E) are not skipped between samples. Distances average well, so each smaller
        // level is still a field of the same glyphs, and the nearest level draws the same edge as a blend of two
        // would, at half the reads (a fifth of the worst frame's interface on a software renderer).
        levels_ = MipmapChain::Below(texels, width, height);
        int level = 0;
        for (const MipmapChain::Level& smaller : levels_) {
            glTexImage2D(GL_TEXTURE_2D, ++level, GL_R8, smaller.width, smaller.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                         smaller.texels.data());
            sent_ += smaller.texels.size();
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture_);
        const GlyphAtlas::Block drawn = atlas_.TakeDrawn();
        if (!drawn.Empty()) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            MipmapChain::Block changed{drawn.left, drawn.top, drawn.right, drawn.bottom};
            Send(0, changed, texels, width);
            const unsigned char* above = texels;
            int aboveWidth = width, aboveHeight = height, level = 0;
            for (MipmapChain::Level& smaller : levels_) {
                changed = MipmapChain::Redo(above, aboveWidth, aboveHeight, changed, smaller);
                Send(++level, changed, smaller.texels.data(), smaller.width);
                above = smaller.texels.data();
                aboveWidth = smaller.width;
                aboveHeight = smaller.height;
            }
        }
    }
    if (atlas_.Undrawn() == 0) {
        levels_ = {};  // nothing will change any more
    }
}

}  // namespace corvalen::platform

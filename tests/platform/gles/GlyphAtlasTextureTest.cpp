// The atlas's texture as the driver holds it, read back level by level from an offscreen window: for an atlas
// baking glyph by glyph, each bind sends only what the glyphs drawn since changed, and the texture then holds the
// atlas and its chain exactly as a texture made whole from it would.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/gles/EmbeddedFonts.h"
#include "platform/gles/GlyphAtlas.h"
#include "platform/gles/GlyphAtlasTexture.h"
#include "platform/gles/GlyphBaker.h"
#include "platform/gles/MipmapChain.h"
#include "platform/sdl/SdlWindow.h"
#include "support/OffscreenBackend.h"

namespace corvalen::platform {
namespace {

// How many texels of the bound texture's level differ from texels (width x height).
std::size_t Differing(GLuint framebuffer, GLuint texture, int level, const std::vector<unsigned char>& texels,
                      int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE)) << level;
    std::vector<unsigned char> rgba(texels.size() * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::size_t differing = 0;
    for (std::size_t t = 0; t < texels.size(); ++t) {
        differing += rgba[t * 4] != texels[t] ? 1 : 0;
    }
    return differing;
}

TEST(GlyphAtlasTextureTest, EachBindSendsWhatTheGlyphsDrawnSinceChangedAndTheTextureHoldsTheAtlasChain) {
    std::string error;
    const std::unique_ptr<SdlWindow> window = corvalen::testing::OpenOffscreenWindow(error);
    ASSERT_NE(window, nullptr) << error;

    GlyphAtlas atlas;
    ASSERT_TRUE(GlyphBaker::Lay(EmbeddedFonts::Regular(), EmbeddedFonts::Bold(), atlas, error)) << error;
    std::vector<std::pair<FontFace, char32_t>> order;
    for (const FontFace face : {FontFace::Regular, FontFace::Bold}) {
        for (const char32_t c : GlyphAtlas::Characters()) {
            order.emplace_back(face, c);
        }
    }
    std::mt19937 random(11);
    std::shuffle(order.begin(), order.end(), random);

    GlyphAtlasTexture texture(atlas);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    const auto check = [&](const char* when) {
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        ASSERT_NE(bound, 0) << when;
        EXPECT_EQ(Differing(framebuffer, static_cast<GLuint>(bound), 0, atlas.Pixels(), atlas.Width(), atlas.Height()),
                  0u)
            << when << ", the full-size level";
        const std::vector<MipmapChain::Level> levels =
            MipmapChain::Below(atlas.Pixels().data(), atlas.Width(), atlas.Height());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(Differing(framebuffer, static_cast<GLuint>(bound), static_cast<int>(i + 1), levels[i].texels,
                                levels[i].width, levels[i].height),
                      0u)
                << when << ", level " << i + 1;
        }
    };

    // A first frame's few glyphs, then the texture is made whole.
    const std::size_t firstFew = 40;
    for (std::size_t i = 0; i < firstFew; ++i) {
        atlas.Find(order[i].first, order[i].second);
    }
    texture.Bind();
    const std::size_t made = texture.Sent();
    EXPECT_GT(made, atlas.Pixels().size());
    check("made");

    // One glyph more sends a small block of each level.
    std::size_t next = firstFew;
    const std::size_t undrawn = atlas.Undrawn();
    while (next < order.size() && atlas.Undrawn() == undrawn) {
        atlas.Find(order[next].first, order[next].second);
        ++next;
    }
    ASSERT_EQ(atlas.Undrawn(), undrawn - 1);
    texture.Bind();
    const std::size_t one = texture.Sent() - made;
    EXPECT_GT(one, 0u);
    EXPECT_LT(one, atlas.Pixels().size() / 100);
    check("one glyph more");

    // The rest in a few batches, each sent at its bind; the last leaves nothing to send.
    for (std::size_t i = next; i < order.size(); ++i) {
        atlas.Find(order[i].first, order[i].second);
        if (i % 97 == 0) {
            texture.Bind();
        }
    }
    texture.Bind();
    EXPECT_EQ(atlas.Undrawn(), 0u);
    check("every glyph");
    const std::size_t sent = texture.Sent();
    texture.Bind();
    EXPECT_EQ(texture.Sent(), sent);

    GlyphAtlas baked;
    ASSERT_TRUE(GlyphBaker::Bake(EmbeddedFonts::Regular(), EmbeddedFonts::Bold(), baked, error)) << error;
    EXPECT_TRUE(atlas.Pixels() == baked.Pixels());
    glDeleteFramebuffers(1, &framebuffer);
}

}  // namespace
}  // namespace corvalen::platform

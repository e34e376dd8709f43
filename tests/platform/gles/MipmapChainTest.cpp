// The glyph atlas's smaller levels, made on the processor: what a level holds for small textures worked by hand, a
// changed block's levels made again in place, and that the atlas's whole chain is the one Mesa's software renderer
// makes when asked, to within one step.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/gles/GameGlyphAtlas.h"
#include "platform/gles/GlyphAtlas.h"
#include "platform/gles/MipmapChain.h"
#include "platform/sdl/SdlWindow.h"
#include "support/OffscreenBackend.h"

namespace corvalen::platform {
namespace {

// Checks single-channel mipmap levels from the smallest step up to the real atlas. One halving is
// compared with sums worked by hand, then a whole chain with the sizes OpenGL gives its levels.
// Next a chain is repaired in place after part of its texture changes, and must equal one built
// afresh. Last, the atlas's chain is held against the levels the driver generates for the same
// pixels. The chains leave out the full-size texture, so entry i is mipmap level i + 1.
struct Case {
    const char* what;
    int width;
    int height;
    // One byte a texel, row after row: in the 4 x 2 case the first row is 10, 20, 100, 100 and the
    // second 30, 40, 0, 50.
    std::vector<unsigned char> texels;
    int halfWidth;
    int halfHeight;
    std::vector<unsigned char> half;
};

TEST(MipmapChainTest, EachLevelBlendsTheOneAboveAtItsTexelCentres) {
    // In the 4 x 2 case the rows blend across to 15, 100 and 35, 25, and then down to 25 and 62.5,
    // which rounds up to 63. An odd side of 3 puts the new centre right on texel 1, so its
    // neighbours count for nothing.
    const Case cases[] = {
        // Across first (0 and 255 make 128), then down (128 and 255 make 192): each blend rounds.
        {"2 x 2 blends across, then down", 2, 2, {0, 255, 255, 255}, 1, 1, {192}},
        {"4 x 2 halves in pairs", 4, 2, {10, 20, 100, 100, 30, 40, 0, 50}, 2, 1, {25, 63}},
        {"3 x 1 samples its middle texel alone", 3, 1, {10, 200, 30}, 1, 1, {200}},
        {"1 x 4 keeps its width", 1, 4, {0, 100, 200, 200}, 1, 2, {50, 200}},
        // 5 -> 2: the centres fall at 0.75 and 3.25, a quarter of the way past texels 0 and 3.
        {"5 x 1 blends by quarters", 5, 1, {0, 128, 255, 64, 0}, 2, 1, {96, 48}},
        {"a flat field stays flat", 3, 3, std::vector<unsigned char>(9, 77), 1, 1, {77}},
    };
    for (const Case& c : cases) {
        const MipmapChain::Level level = MipmapChain::Halve(c.texels.data(), c.width, c.height);
        EXPECT_EQ(level.width, c.halfWidth) << c.what;
        EXPECT_EQ(level.height, c.halfHeight) << c.what;
        EXPECT_EQ(level.texels, c.half) << c.what;
    }
}

TEST(MipmapChainTest, TheChainRunsDownToOneTexelHalvingEachSideAsOpenGlSizesLevels) {
    const std::vector<unsigned char> texels(1024 * 917, 9);
    const std::vector<MipmapChain::Level> levels = MipmapChain::Below(texels.data(), 1024, 917);
    // Each side is halved rounding down and stops at 1: 917 gives 458, 229, 114, 57, 28, 14, 7, 3,
    // 1, and the height then waits at 1 while the width goes from 2 to 1.
    const int sizes[][2] = {{512, 458}, {256, 229}, {128, 114}, {64, 57}, {32, 28},
                            {16, 14},   {8, 7},     {4, 3},     {2, 1},   {1, 1}};
    // Fatal on a mismatch, because the loop indexes the table of sizes by the number of levels.
    ASSERT_EQ(levels.size(), std::size(sizes));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].width, sizes[i][0]) << i;
        EXPECT_EQ(levels[i].height, sizes[i][1]) << i;
        EXPECT_EQ(levels[i].texels, std::vector<unsigned char>(levels[i].texels.size(), 9)) << i;
    }
}

TEST(MipmapChainTest, RedoingTheBlocksAChangeReachesMakesTheChainOfTheChangedTexture) {
    struct Change {
        const char* what;
        int width;
        int height;
        MipmapChain::Block block;
    };
    // A block takes in x0 and y0 but stops short of x1 and y1, so {17, 9, 18, 10} is a single
    // texel and {0, 0, 37, 23} the whole texture.
    const Change changes[] = {
        {"a glyph's square inside", 1024, 917, {301, 407, 339, 461}},
        {"the top left corner", 1024, 917, {0, 0, 40, 33}},
        {"the bottom right corner", 1024, 917, {990, 880, 1024, 917}},
        {"one texel at odd places", 37, 23, {17, 9, 18, 10}},
        {"a band across the whole width", 37, 23, {0, 5, 37, 12}},
        {"all of it", 37, 23, {0, 0, 37, 23}},
        {"a column one texel wide", 1, 9, {0, 3, 1, 4}},
    };
    // A fixed seed gives the same texels on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (const Change& c : changes) {
        std::vector<unsigned char> texels(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height));
        for (unsigned char& t : texels) {
            t = static_cast<unsigned char>(random() % 256);
        }
        std::vector<MipmapChain::Level> kept = MipmapChain::Below(texels.data(), c.width, c.height);
        for (int y = c.block.y0; y < c.block.y1; ++y) {
            for (int x = c.block.x0; x < c.block.x1; ++x) {
                texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width) + static_cast<std::size_t>(x)] =
                    static_cast<unsigned char>(random() % 256);
            }
        }
        // Copied before any level is redone, since Redo writes into the kept levels and the old
        // texels are needed to see what it touched.
        const std::vector<MipmapChain::Level> before = kept;
        const std::vector<MipmapChain::Level> fresh = MipmapChain::Below(texels.data(), c.width, c.height);
        // Were the first level the same before and after, a Redo that did nothing would pass the
        // comparisons below.
        ASSERT_NE(before.front().texels, fresh.front().texels) << c.what;  // the change shows a level down
        MipmapChain::Block changed = c.block;
        const unsigned char* above = texels.data();
        int width = c.width, height = c.height;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            // Redo reads the level above and returns the block it remade in this level's own
            // texels, which is the changed block to hand to the next level down.
            changed = MipmapChain::Redo(above, width, height, changed, kept[i]);
            EXPECT_EQ(kept[i].texels, fresh[i].texels) << c.what << ", level " << i + 1;
            // Only the block returned was made again: a texture sent just that block holds the same level.
            std::size_t outside = 0;
            for (int y = 0; y < kept[i].height; ++y) {
                for (int x = 0; x < kept[i].width; ++x) {
                    const std::size_t t = static_cast<std::size_t>(y) * static_cast<std::size_t>(kept[i].width) +
                                          static_cast<std::size_t>(x);
                    const bool inside = x >= changed.x0 && x < changed.x1 && y >= changed.y0 && y < changed.y1;
                    // As the level already equals the fresh one, no texel altered outside the
                    // block also means that the block covers every texel the change reached.
                    outside += !inside && kept[i].texels[t] != before[i].texels[t] ? 1 : 0;
                }
            }
            EXPECT_EQ(outside, 0u) << c.what << ", level " << i + 1;
            // The next level must be made from this one after its repair, so the source and its
            // size move down only once Redo has run.
            above = kept[i].texels.data();
            width = kept[i].width;
            height = kept[i].height;
        }
    }
    // The block a small change reaches stays small: about half the change and a texel more a side, a level down.
    std::vector<unsigned char> texels(1024 * 917, 0);
    MipmapChain::Level level = MipmapChain::Halve(texels.data(), 1024, 917);
    const MipmapChain::Block reached = MipmapChain::Redo(texels.data(), 1024, 917, {301, 407, 339, 461}, level);
    // Halving takes 301..339 across to 150.5..169.5, and 407..461 down to about 203.3..230.2; the
    // bounds allow a texel or two beyond that on each side. The texels are all zero because only
    // the block's extent is tested.
    EXPECT_GE(reached.x0, 149);
    EXPECT_LE(reached.x1, 171);
    EXPECT_GE(reached.y0, 201);
    EXPECT_LE(reached.y1, 232);
}

TEST(MipmapChainTest, TheAtlasChainIsTheSoftwareRenderersToWithinOneStep) {
    std::string error;
    const std::unique_ptr<SdlWindow> window = corvalen::testing::OpenOffscreenWindow(error);
    ASSERT_NE(window, nullptr) << error;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // OpenGL ES leaves the filter behind glGenerateMipmap to the implementation, so another
    // driver's levels could differ by more than a step without either being wrong.
    if (renderer == nullptr || std::strstr(renderer, "llvmpipe") == nullptr) {
        GTEST_SKIP() << "the levels are compared with Mesa's software renderer's, not " << (renderer ? renderer : "?");
    }
    GlyphAtlas atlas;
    ASSERT_TRUE(GameGlyphAtlas::Load(atlas, error)) << error;
    GLuint texture = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows of one-byte texels are packed without padding; at the default alignment of 4, a width
    // that is not a multiple of four would make OpenGL skip bytes after each row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.Pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);

    const std::vector<MipmapChain::Level> levels =
        MipmapChain::Below(atlas.Pixels().data(), atlas.Width(), atlas.Height());
    ASSERT_EQ(levels.size(), 10u);
    std::size_t texels = 0, same = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const MipmapChain::Level& ours = levels[i];
        // OpenGL ES 3.0 cannot read a texture back directly, so each level in turn is attached to
        // the framebuffer and read from there.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, static_cast<GLint>(i + 1));
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE)) << i;
        // The pixels come back as RGBA, four bytes each, and the single channel lies in red, at t
        // * 4.
        std::vector<unsigned char> rgba(ours.texels.size() * 4);
        glReadPixels(0, 0, ours.width, ours.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        int worst = 0;
        for (std::size_t t = 0; t < ours.texels.size(); ++t) {
            const int difference = std::abs(static_cast<int>(ours.texels[t]) - static_cast<int>(rgba[t * 4]));
            worst = std::max(worst, difference);
            same += difference == 0 ? 1 : 0;
        }
        texels += ours.texels.size();
        EXPECT_LE(worst, 1) << "level " << i + 1;
    }
    // Counted over all levels together, so the large ones decide it: a one-texel level may be a
    // step off without failing the test.
    EXPECT_GT(static_cast<double>(same), 0.999 * static_cast<double>(texels)) << same << " of " << texels;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
}

}  // namespace
}  // namespace corvalen::platform

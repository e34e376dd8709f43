// A suite whose tests read the glyph atlas baked from the embedded fonts: baked once when the suite starts, and
// freed when it ends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gles/EmbeddedFonts.h"
#include "platform/gles/GlyphAtlas.h"

namespace corvalen::testing {

class BakedAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        atlas = std::make_unique<platform::GlyphAtlas>();
        std::string error;
        ASSERT_TRUE(atlas->Bake(platform::EmbeddedFonts::Regular(), platform::EmbeddedFonts::Bold(), error)) << error;
    }
    static void TearDownTestSuite() { atlas.reset(); }

    inline static std::unique_ptr<platform::GlyphAtlas> atlas;
};

}  // namespace corvalen::testing

// A suite whose tests read the glyph atlas the game draws with (baked from the embedded fonts): loaded once when the
// suite starts, and freed when it ends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gles/GameGlyphAtlas.h"
#include "platform/gles/GlyphAtlas.h"

namespace corvalen::testing {

class BakedAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        atlas = std::make_unique<platform::GlyphAtlas>();
        std::string error;
        ASSERT_TRUE(platform::GameGlyphAtlas::Load(*atlas, error)) << error;
    }
    static void TearDownTestSuite() { atlas.reset(); }

    inline static std::unique_ptr<platform::GlyphAtlas> atlas;
};

}  // namespace corvalen::testing

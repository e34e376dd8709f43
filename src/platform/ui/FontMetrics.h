// The horizontal and vertical metrics of the game's two embedded faces, compiled in as tables, so text is
// measured the same headless (layout tests, the state dump, shrinking to fit) as the renderer draws it.
#pragma once

namespace corvalen::platform {

enum class FontFace { Regular, Bold };

// Sizes in em units (a font size of 1). The tables come from the fonts the renderer embeds
// (scripts/generate-font-metrics.cpp); a renderer test checks that they agree with its atlas.
class FontMetrics {
public:
    // Whether the face has the character; one it lacks is measured and drawn as its "?".
    static bool Has(FontFace face, char32_t codepoint);
    static float Advance(FontFace face, char32_t codepoint);
    // The extra advance between two printable ASCII characters (0 for any other pair).
    static float Kerning(FontFace face, char32_t first, char32_t second);
    // Above and below the baseline (descent is negative).
    static float Ascent(FontFace face);
    static float Descent(FontFace face);
};

}  // namespace corvalen::platform

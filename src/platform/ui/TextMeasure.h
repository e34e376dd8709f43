// Where a label's text goes inside its rectangle, glyph by glyph, measured with the embedded faces' metrics:
// the one placement both the renderer and everything headless (shrinking to fit, layout tests, the dump) use.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLabel.h"

namespace corvalen::platform {

// One character's pen position, in screen pixels: its glyph is drawn from the pen on the baseline.
struct PlacedGlyph {
    char32_t codepoint = 0;
    FontFace face = FontFace::Regular;
    float pen = 0.0f;
    float baseline = 0.0f;
    float pixelSize = 0.0f;  // the em in screen pixels
    float squash = 1.0f;  // how much wider than normal the glyph is drawn
    Color color;
};

// What a label's text needs to be placed: its runs, its rectangle on screen, the pixels per unit of its
// layout and its alignment, and the factor its font sizes are drawn at.
struct TextBlock {
    const std::vector<TextRun>* runs = nullptr;
    int lineCount = 0;
    Rect screenRect;
    Vector2 pixelScale{1.0f, 1.0f};
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Centre;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    float fitScale = 1.0f;
    // Whether small text is spaced looser than the faces set it (TextMeasure::Spacing); a text shrunk to fit its
    // rectangle is not, as it needs the room.
    bool looseSmallText = true;
};

// Lines are as tall as the largest run on them times the face's ascent minus its descent; a line without runs is
// as tall as the largest run of the label. The block of lines sits at the top, middle or bottom of the rectangle,
// each line on its own to the left, centre or right. Kerning and the spacing of small text apply within a run,
// between its characters. Small text uses the regular
// face, which keeps its counters open; larger text the bold one.
class TextMeasure {
public:
    // Below this many pixels per em the regular face is used, from there on the bold one.
    static constexpr float BoldFromPixels = 15.0f;

    static FontFace FaceFor(float pixelSize) { return pixelSize < BoldFromPixels ? FontFace::Regular : FontFace::Bold; }

    // Small text is set looser than the faces' own spacing, which is made for display sizes: on a phone's smallest
    // sizes a pair the face kerns tight runs together (the foot of an L under a V reads as a W), and letters whose
    // rims touch read as one. From LooseBelow pixels per em down to LoosestAt, by degrees, a negative kerning is
    // eased by up to KerningEase of itself (all of it: the pair is set by its advances) and up to TrackingEms is
    // added between characters; at LoosestAt and below, all of both.
    static constexpr float LooseBelow = 40.0f;
    static constexpr float LoosestAt = 16.0f;
    static constexpr float KerningEase = 1.0f;
    static constexpr float TrackingEms = 0.08f;
    // What goes between two characters of a run at pixelSize, in ems, for the face's kerning of the pair. The
    // renderer's measure uses it too, so both space text alike.
    static float Spacing(float kerning, float pixelSize);

    // The pen's advance over text at one pixel size and squash, kerning and the spacing of small text (where loose)
    // included.
    static float Width(std::string_view utf8, float pixelSize, float squash = 1.0f, bool loose = true);
    // The same over any source of the faces' measures in ems, advance(face, c) and kerning(face, first, second): the
    // renderer measures with its atlas's, and adds them up exactly as the interface does.
    template <class Advance, class Kerning>
    static float Width(std::string_view utf8, float pixelSize, float squash, bool loose, Advance advance,
                       Kerning kerning) {
        const FontFace face = FaceFor(pixelSize);
        float width = 0.0f;
        char32_t previous = 0;
        for (std::size_t i = 0; i < utf8.size();) {
            const bool first = i == 0;
            const char32_t c = NextCodePoint(utf8, i);
            const float kerned = kerning(face, previous, c);
            const float between = first ? 0.0f : loose ? Spacing(kerned, pixelSize) : kerned;
            width += (advance(face, c) + between) * pixelSize * squash;
            previous = c;
        }
        return width;
    }
    // The text block's width and height in pixels at the block's fitScale.
    static Vector2 Size(const TextBlock& block);
    // The factor that brings the block's text inside its rectangle, at most the block's own fitScale (the size
    // the text asks for: 1, or more where the player chose larger text); that fitScale when it already fits.
    static float FitScale(const TextBlock& block);
    // Shrinks the block's text to fit its rectangle: a text that does not fit as it asks gives up the looser
    // spacing of small text first, so the spacing never makes a text smaller than the faces' own would.
    static void Fit(TextBlock& block);
    // The rectangle the text takes on screen: its lines' pens and heights (empty for an empty text).
    static Rect Extent(const TextBlock& block);
    // Appends every character's placement (spaces too; they draw nothing).
    static void Lay(const TextBlock& block, std::vector<PlacedGlyph>& out);

    // The runs of lineCount lines with every line wider than width (canvas units, at the runs' own sizes) broken
    // at its spaces, or between the letters of a word wider than width alone, into out; returns the new line
    // count. The spaces at a break are dropped; a line that fits, an empty line and a width of 0 or less stay as
    // they are. Measured in the bold face, the wider one, so a line fits whichever face it is drawn in.
    static int Wrap(const std::vector<TextRun>& runs, int lineCount, float width, std::vector<TextRun>& out);

    // The next code point of UTF-8 text at index, moving index past it; a malformed sequence is one U+FFFD.
    static char32_t NextCodePoint(std::string_view text, std::size_t& index);
};

}  // namespace corvalen::platform

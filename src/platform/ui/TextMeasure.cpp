// Text placement in screen pixels. Everything is measured first (the lines' widths and heights), then placed,
// so measuring and drawing can never disagree.
#include "platform/ui/TextMeasure.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace corvalen::platform {

namespace {

// A figure per line: inline for the few lines a label has, so measuring a label each frame allocates nothing, and on
// the heap only past that.
class PerLine {
public:
    // Both stores start at zero: the array through its initialiser, the heap through assign.
    // Measure depends on that, since it adds widths up and takes the larger of sizes without
    // setting a first value.
    explicit PerLine(std::size_t count) : count_(count) {
        if (count_ > Inline) {
            heap_.assign(count_, 0.0f);
        }
    }
    // The store is picked from count_ at each call and no pointer to it is kept, so a copied or
    // moved PerLine, such as those inside a returned Lines, can't point into another object's
    // inline array.
    float* begin() { return count_ > Inline ? heap_.data() : inline_.data(); }
    float* end() { return begin() + count_; }
    const float* begin() const { return count_ > Inline ? heap_.data() : inline_.data(); }
    const float* end() const { return begin() + count_; }
    float& operator[](std::size_t line) { return begin()[line]; }
    float operator[](std::size_t line) const { return begin()[line]; }
    std::size_t size() const { return count_; }

private:
    static constexpr std::size_t Inline = 8;
    std::size_t count_;
    std::array<float, Inline> inline_{};
    std::vector<float> heap_;
};

struct Lines {
    explicit Lines(std::size_t count) : widths(count), sizes(count) {}
    PerLine widths;
    PerLine sizes;  // the largest em on each line, in pixels
    float total = 0.0f;  // the block's height
    // Per em, like height, while total is in pixels: multiply by a line's size before placing
    // anything with it.
    float ascent = 0.0f;
    float height = 0.0f;  // per em
};

// The tests are written as !(x > 0) so that a NaN scale counts as empty too. Measure may only run
// after this has returned false: it divides by pixelScale.y, and LineOf and Size need at least one
// line.
bool IsEmpty(const TextBlock& block) {
    return block.runs == nullptr || block.runs->empty() || block.lineCount <= 0 || !(block.pixelScale.y > 0.0f) ||
           !(block.fitScale > 0.0f);
}

// Only the vertical scale enters the size; the horizontal one comes in as squash. A 36 unit run at
// pixelScale.y 0.5 and fitScale 0.8 is 36 * 0.5 * 0.8 = 14.4 pixels.
float PixelSize(const TextBlock& block, const TextRun& run) {
    return run.fontSize * block.pixelScale.y * block.fitScale;
}

// A run with a line number out of range lands on the nearest line instead of indexing past the
// PerLine arrays. std::clamp needs lineCount to be at least 1 here.
std::size_t LineOf(const TextBlock& block, const TextRun& run) {
    return static_cast<std::size_t>(std::clamp(run.line, 0, block.lineCount - 1));
}

Lines Measure(const TextBlock& block) {
    Lines lines(static_cast<std::size_t>(block.lineCount));
    // How much narrower or wider than normal the glyphs are: a pixelScale of (1, 2) gives 0.5,
    // half the usual width for their height.
    const float squash = block.pixelScale.x / block.pixelScale.y;
    float largest = 0.0f;
    for (const TextRun& run : *block.runs) {
        const float size = PixelSize(block, run);
        const std::size_t line = LineOf(block, run);
        lines.widths[line] += TextMeasure::Width(run.text, size, squash, block.looseSmallText);
        lines.sizes[line] = std::max(lines.sizes[line], size);
        largest = std::max(largest, size);
    }
    // The largest run picks one face for the vertical metrics of the whole block, so line heights
    // stay in proportion to line sizes even where small runs are drawn in another face.
    const FontFace tallFace = TextMeasure::FaceFor(largest);
    lines.ascent = FontMetrics::Ascent(tallFace);
    lines.height = lines.ascent - FontMetrics::Descent(tallFace);
    for (float& size : lines.sizes) {
        // A blank line has no runs and so still has size 0; it takes the block's largest size to
        // keep its height. Line sizes of 20, 0 and 30 count as 20, 30 and 30, making total 80 *
        // height.
        size = size > 0.0f ? size : largest;
        lines.total += size * lines.height;
    }
    return lines;
}

// y points up, so rect.y is the bottom edge and the block hangs down from the value returned. In
// the middle case, a rectangle at y 100 with height 60 and a total of 40 gives 100 + 0.5 * 100 =
// 150, leaving 10 pixels above and 10 below.
float TopOf(const TextBlock& block, float total) {
    const Rect& rect = block.screenRect;
    switch (block.verticalAlignment) {
        case VerticalAlignment::Top:
            break;
        case VerticalAlignment::Middle:
            return rect.y + 0.5f * (rect.height + total);
        case VerticalAlignment::Bottom:
            return rect.y + total;
    }
    return rect.y + rect.height;
}

float PenOf(const TextBlock& block, float width) {
    const Rect& rect = block.screenRect;
    switch (block.horizontalAlignment) {
        case HorizontalAlignment::Left:
            break;
        case HorizontalAlignment::Centre:
            // A line wider than the rectangle makes the offset negative, so it sticks out equally
            // on both sides.
            return rect.x + 0.5f * (rect.width - width);
        case HorizontalAlignment::Right:
            return rect.x + rect.width - width;
    }
    return rect.x;
}

// A run's width at its own size in the bold face, whatever that size (the regular face is the narrower).
float BoldWidth(std::string_view text, float size) {
    // Wrapping works in canvas units and can't know the final pixel size, so a smaller run is
    // measured at the size where bold begins and the result scaled back down in proportion. At or
    // above that size the factor is 1.
    const float measured = std::max(size, TextMeasure::BoldFromPixels);
    return TextMeasure::Width(text, measured) * (size / measured);
}

// Fills the lines of a wrap one piece of a run at a time: the piece being filled, and the width of the line
// before it (its earlier runs' pieces), so each test measures the piece whole, kerning included.
class LineFiller {
public:
    LineFiller(std::vector<TextRun>& out, float width) : out_(out), width_(width) {}

    void StartRun(const TextRun& run) {
        // The old piece must go out before piece_ is replaced: that stores it with its own size
        // and colour and adds its width to before_, so the new run continues on the same line.
        Flush();
        piece_ = TextRun{{}, run.fontSize, run.color, line_};
    }
    bool Fits(std::string_view more) const {
        std::string tried = piece_.text;
        tried.append(more);
        return before_ + BoldWidth(tried, piece_.fontSize) <= width_;
    }
    void Add(std::string_view text) {
        piece_.text.append(text);
        // Tells whether the line holds text from any run, so StartRun leaves it alone and only
        // Break resets it.
        filled_ = filled_ || !text.empty();
    }
    bool Filled() const { return filled_; }
    void Break() {
        // Flush adds the piece's width to before_, so it has to run before before_ is zeroed, or
        // the new line would start partly used up. The piece keeps its size and colour, letting
        // one run go on over several lines.
        Flush();
        ++line_;
        before_ = 0.0f;
        filled_ = false;
        piece_.line = line_;
    }
    int Lines() const { return line_; }

private:
    void Flush() {
        // Empty pieces are never written, so a blank line has no runs in the output, just as in
        // the input.
        if (!piece_.text.empty()) {
            before_ += BoldWidth(piece_.text, piece_.fontSize);
            out_.push_back(piece_);
            piece_.text.clear();
        }
    }

    std::vector<TextRun>& out_;
    float width_;
    TextRun piece_;
    float before_ = 0.0f;
    bool filled_ = false;
    int line_ = 0;
};

}  // namespace

// Takes the text token by token, each being a word with the spaces before it. If "aa bb" fits and
// "aa bb cc" does not, the tokens "aa" and " bb" are added, " cc" fails, the line breaks and "cc"
// starts the next: one line becomes two. out is cleared first, so it must not be the same vector
// as runs.
int TextMeasure::Wrap(const std::vector<TextRun>& runs, int lineCount, float width, std::vector<TextRun>& out) {
    out.clear();
    // A zero, negative or NaN width leaves the lines as they are.
    if (!(width > 0.0f)) {
        out = runs;
        return lineCount;
    }
    LineFiller filler(out, width);
    std::size_t next = 0;
    for (int line = 0; line < lineCount; ++line) {
        // next only moves forward, which relies on the runs being in line order. A blank line
        // skips this loop and is still counted by the Break after it.
        for (; next < runs.size() && runs[next].line <= line; ++next) {
            const TextRun& run = runs[next];
            filler.StartRun(run);
            const std::string_view text = run.text;
            std::size_t at = 0;
            while (at < text.size()) {
                // Both searches give npos when they find nothing, and min turns that into the end
                // of the text. Trailing spaces therefore give an empty word.
                const std::size_t wordAt = std::min(text.find_first_not_of(' ', at), text.size());
                const std::size_t wordEnd = std::min(text.find(' ', wordAt), text.size());
                const std::string_view spaces = text.substr(at, wordAt - at);
                const std::string_view word = text.substr(wordAt, wordEnd - wordAt);
                // Moved on before any continue below, so every path through the loop makes
                // progress.
                at = wordEnd;
                std::string token(spaces);
                token.append(word);
                if (filler.Fits(token)) {
                    filler.Add(token);
                    continue;
                }
                if (word.empty()) {
                    continue;  // spaces ending a full line are dropped
                }
                // Without this test, a word too wide for a line of its own would leave an empty
                // line above it.
                if (filler.Filled()) {
                    filler.Break();  // the spaces before the word go with the break
                }
                if (filler.Fits(word)) {
                    filler.Add(word);
                    continue;
                }
                // Wider than a whole line: as many letters a line as fit, at least one.
                for (std::size_t i = 0; i < word.size();) {
                    std::size_t end = i;
                    // Steps over a whole code point, so a multi-byte character is never split
                    // between lines.
                    NextCodePoint(word, end);
                    const std::string_view letter = word.substr(i, end - i);
                    // The Filled test gives each line at least one letter even when the width is
                    // less than that letter. With room for three, "abcdefgh" becomes "abc", "def"
                    // and "gh", and the next word may follow on after "gh".
                    if (filler.Filled() && !filler.Fits(letter)) {
                        filler.Break();
                    }
                    filler.Add(letter);
                    i = end;
                }
            }
        }
        filler.Break();
    }
    return filler.Lines();
}

// index must be below text.size(). Every path advances it by at least one byte, so loops over
// damaged text still end. As an example, the bytes E2 82 AC give 0x2, then 0x82, then 0x20AC.
char32_t TextMeasure::NextCodePoint(std::string_view text, std::size_t& index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    int length = 0;
    char32_t point = 0;
    // C0 and C1 could only begin overlong forms, and F5 upwards would pass U+10FFFF, so these keep
    // length 0 and are treated as invalid, as is a stray continuation byte.
    if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
        point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        point = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        point = lead & 0x07u;
    }
    // Also catches a sequence cut off by the end of the text, before the loop below could read
    // past it.
    if (length == 0 || index + static_cast<std::size_t>(length) > text.size()) {
        ++index;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[index + static_cast<std::size_t>(i)]);
        if ((next & 0xC0u) != 0x80u) {
            // Skips the lead byte alone, since the byte that broke the sequence may itself begin a
            // valid character.
            ++index;
            return 0xFFFD;
        }
        point = (point << 6) | (next & 0x3Fu);
    }
    index += static_cast<std::size_t>(length);
    return point;
}

float TextMeasure::Spacing(float kerning, float pixelSize) {
    // Runs from 0 at LooseBelow to 1 at LoosestAt, and is 0.5 halfway between. Only negative
    // kerning is eased by it, as that is what pulls letters together; the result is in ems, to be
    // multiplied by the size.
    const float loose = std::clamp((LooseBelow - pixelSize) / (LooseBelow - LoosestAt), 0.0f, 1.0f);
    const float kerned = kerning < 0.0f ? kerning * (1.0f - KerningEase * loose) : kerning;
    return kerned + TrackingEms * loose;
}

float TextMeasure::Width(std::string_view utf8, float pixelSize, float squash, bool loose) {
    return Width(utf8, pixelSize, squash, loose, FontMetrics::Advance, FontMetrics::Kerning);
}

Vector2 TextMeasure::Size(const TextBlock& block) {
    if (IsEmpty(block)) {
        return {};
    }
    const Lines lines = Measure(block);
    return {*std::max_element(lines.widths.begin(), lines.widths.end()), lines.total};
}

float TextMeasure::FitScale(const TextBlock& block) {
    // A zero, negative or NaN scale is taken as 1; otherwise Size would see an empty block and
    // report that anything fits.
    const float asked = block.fitScale > 0.0f ? block.fitScale : 1.0f;
    TextBlock unscaled = block;
    unscaled.fitScale = asked;
    const Vector2 size = Size(unscaled);
    float scale = 1.0f;
    if (size.x > block.screenRect.width && size.x > 0.0f) {
        // The tighter side decides: a 300 x 50 text in a 200 x 40 box gets min(0.667, 0.8) =
        // 0.667.
        scale = std::min(scale, block.screenRect.width / size.x);
    }
    if (size.y > block.screenRect.height && size.y > 0.0f) {
        scale = std::min(scale, block.screenRect.height / size.y);
    }
    // Text is never enlarged, and one that fits gets back exactly the scale it asked for, which
    // Fit's comparison relies on.
    if (scale >= 1.0f) {
        return asked;
    }
    scale *= asked;
    // Heights are proportional to the size; widths nearly so, as shrinking only ever moves to the narrower regular
    // face, but small text is spaced a little looser, so a shrunk text may still be a little too wide: it shrinks
    // again by what it is over, and at least a hair, so rounding cannot leave it past its box.
    unscaled.fitScale = scale;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const Vector2 fitted = Size(unscaled);
        // The least shrink per pass: 200.1 pixels in a box of 200 would ask for 0.9995 and gets
        // 0.995, while 202 gets its own 0.990.
        float over = 0.995f;
        if (fitted.x > block.screenRect.width) {
            over = std::min(over, block.screenRect.width / fitted.x);
        } else if (fitted.y <= block.screenRect.height) {
            break;
        }
        if (fitted.y > block.screenRect.height) {
            over = std::min(over, block.screenRect.height / fitted.y);
        }
        unscaled.fitScale *= over;
    }
    return unscaled.fitScale;
}

void TextMeasure::Fit(TextBlock& block) {
    const float asked = block.fitScale;
    block.fitScale = FitScale(block);
    if (block.looseSmallText && block.fitScale != asked) {
        block.looseSmallText = false;
        block.fitScale = asked;
        block.fitScale = FitScale(block);
    }
}

Rect TextMeasure::Extent(const TextBlock& block) {
    if (IsEmpty(block)) {
        return {};
    }
    const Lines lines = Measure(block);
    const float top = TopOf(block, lines.total);
    float left = 0.0f;
    float right = 0.0f;
    for (std::size_t line = 0; line < lines.widths.size(); ++line) {
        const float pen = PenOf(block, lines.widths[line]);
        // The first line sets both edges; starting from 0 would stretch the extent to the screen's
        // left edge.
        left = line == 0 ? pen : std::min(left, pen);
        right = line == 0 ? pen + lines.widths[line] : std::max(right, pen + lines.widths[line]);
    }
    return {left, top - lines.total, right - left, lines.total};
}

// Appends to out without clearing it, so several blocks can share one list.
void TextMeasure::Lay(const TextBlock& block, std::vector<PlacedGlyph>& out) {
    if (IsEmpty(block)) {
        return;
    }
    const Lines lines = Measure(block);
    const float squash = block.pixelScale.x / block.pixelScale.y;
    const std::size_t count = lines.widths.size();
    PerLine baselines(count);
    PerLine pens(count);
    float top = TopOf(block, lines.total);
    for (std::size_t line = 0; line < count; ++line) {
        // With top 150, size 20, ascent 0.9 and height 1.2, the baseline is 150 - 18 = 132 and the
        // next line's top is 150 - 24 = 126.
        baselines[line] = top - lines.sizes[line] * lines.ascent;
        top -= lines.sizes[line] * lines.height;
        pens[line] = PenOf(block, lines.widths[line]);
    }
    for (const TextRun& run : *block.runs) {
        const float size = PixelSize(block, run);
        const FontFace face = FaceFor(size);
        const std::size_t line = LineOf(block, run);
        // A reference, so the next run on this line starts where this one ends.
        float& pen = pens[line];
        char32_t previous = 0;  // kerning stays inside a run, as Width measures it
        for (std::size_t i = 0; i < run.text.size();) {
            const bool first = i == 0;
            const char32_t c = NextCodePoint(run.text, i);
            if (!first) {
                const float kerning = FontMetrics::Kerning(face, previous, c);
                // This sum has to stay in step with Width, or the drawn line would end somewhere
                // other than where PenOf aligned it.
                pen += (block.looseSmallText ? Spacing(kerning, size) : kerning) * size * squash;
            }
            previous = c;
            out.push_back({c, face, pen, baselines[line], size, squash, run.color});
            pen += FontMetrics::Advance(face, c) * size * squash;
        }
    }
}

}  // namespace corvalen::platform

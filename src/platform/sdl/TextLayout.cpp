// Text placement in screen pixels. Everything is measured first (the lines' widths and heights), then placed.
// Kerning applies within a run, where measuring and placing agree on it.
#include "platform/sdl/TextLayout.h"

#include <algorithm>

namespace corvalen::platform {

// The lead byte decides how many bytes belong to the character, and index must be below
// text.size() on entry. A failed read moves index by one byte only, so the next call starts at the
// byte after the lead and a good character there is not lost. Every path moves index forward,
// which is what ends the loops in Width and Lay.
char32_t TextLayout::NextCodePoint(std::string_view text, std::size_t& index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    int length = 0;
    char32_t point = 0;
    // 0xC0 and 0xC1 could only start overlong forms and 0xF5 upwards would pass U+10FFFF, so
    // these, like a stray continuation byte, leave length at 0.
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
    if (length == 0 || index + static_cast<std::size_t>(length) > text.size()) {
        ++index;
        return 0xFFFD;
    }
    // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
    // 0x20AC, the euro sign.
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[index + static_cast<std::size_t>(i)]);
        if ((next & 0xC0u) != 0x80u) {
            ++index;
            return 0xFFFD;
        }
        point = (point << 6) | (next & 0x3Fu);
    }
    index += static_cast<std::size_t>(length);
    return point;
}

// Must add up exactly what Lay moves its pen by, or centred and right-aligned lines drift from
// their place.
float TextLayout::Width(std::string_view utf8, const GlyphAtlas& atlas, float pixelSize, float squash) {
    const FontFace face = FaceFor(pixelSize);
    float width = 0.0f;
    char32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, i);
        width += (atlas.Find(face, c).advance + atlas.Kerning(face, previous, c)) * pixelSize * squash;
        previous = c;
    }
    return width;
}

void TextLayout::Lay(const UiDrawItem& label, const GlyphAtlas& atlas, std::vector<GlyphQuad>& out) {
    // Written as a negated comparison so that a NaN scale is turned away too; the division below
    // needs a scale above zero.
    if (label.runs.empty() || label.lineCount <= 0 || !(label.pixelScale.y > 0.0f)) {
        return;
    }
    // Sizes follow the vertical scale and squash corrects the horizontal: at a scale of (1.5, 2) a
    // font size of 20 gives an em 40 pixels high and, with squash 0.75, 30 wide.
    const float squash = label.pixelScale.x / label.pixelScale.y;
    const auto lines = static_cast<std::size_t>(label.lineCount);
    std::vector<float> widths(lines, 0.0f);
    std::vector<float> sizes(lines, 0.0f);  // the largest em on each line, in pixels
    float largest = 0.0f;
    for (const TextRun& run : label.runs) {
        const float size = run.fontSize * label.pixelScale.y;
        // A line number out of range joins the first or last line; the placing loop below clamps
        // the same way.
        const auto line = static_cast<std::size_t>(std::clamp(run.line, 0, label.lineCount - 1));
        widths[line] += Width(run.text, atlas, size, squash);
        sizes[line] = std::max(sizes[line], size);
        largest = std::max(largest, size);
    }
    // The largest run's face gives the ascent and descent for every line, even one set in the
    // other face.
    const FontFace tallFace = FaceFor(largest);
    const float ascent = atlas.Ascent(tallFace);
    const float height = ascent - atlas.Descent(tallFace);
    float total = 0.0f;
    for (float& size : sizes) {
        size = size > 0.0f ? size : largest;
        total += size * height;
    }

    const Rect& rect = label.screenRect;
    float top = rect.y + rect.height;
    // With y pointing up, a rectangle from 100 to 150 and 30 pixels of text give a top of 140,
    // leaving 10 above and below.
    if (label.verticalAlignment == VerticalAlignment::Middle) {
        top = rect.y + 0.5f * (rect.height + total);
    } else if (label.verticalAlignment == VerticalAlignment::Bottom) {
        top = rect.y + total;
    }
    std::vector<float> baselines(lines, 0.0f);
    std::vector<float> pens(lines, 0.0f);
    for (std::size_t line = 0; line < lines; ++line) {
        // The baseline is taken before top moves down to the next line.
        baselines[line] = top - sizes[line] * ascent;
        top -= sizes[line] * height;
        switch (label.horizontalAlignment) {
            case HorizontalAlignment::Left:
                pens[line] = rect.x;
                break;
            case HorizontalAlignment::Centre:
                pens[line] = rect.x + 0.5f * (rect.width - widths[line]);
                break;
            case HorizontalAlignment::Right:
                pens[line] = rect.x + rect.width - widths[line];
                break;
        }
    }

    for (const TextRun& run : label.runs) {
        const float size = run.fontSize * label.pixelScale.y;
        const FontFace face = FaceFor(size);
        const auto line = static_cast<std::size_t>(std::clamp(run.line, 0, label.lineCount - 1));
        // A reference, so each run on a line carries on where the one before it stopped.
        float& pen = pens[line];
        const float baseline = baselines[line];
        char32_t previous = 0;  // kerning stays inside a run, as Width measures it
        for (std::size_t i = 0; i < run.text.size();) {
            const char32_t c = NextCodePoint(run.text, i);
            const Glyph& glyph = atlas.Find(face, c);
            pen += atlas.Kerning(face, previous, c) * size * squash;
            previous = c;
            if (glyph.right > glyph.left) {
                GlyphQuad quad;
                // Glyph boxes are in ems from the pen and baseline; only the horizontal measures
                // take the squash.
                quad.screen = Rect{pen + glyph.left * size * squash, baseline + glyph.bottom * size,
                                   (glyph.right - glyph.left) * size * squash, (glyph.top - glyph.bottom) * size};
                quad.u0 = glyph.u0;
                quad.v0 = glyph.v0;
                quad.u1 = glyph.u1;
                quad.v1 = glyph.v1;
                quad.color = run.color;
                quad.pixelSize = size;
                out.push_back(quad);
            }
            pen += glyph.advance * size * squash;
        }
    }
}

}  // namespace corvalen::platform

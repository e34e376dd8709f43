// Rich-text markup cut into runs of one size and colour on one line, for labels and the renderer.
// The markup: <size=N>, <color=#RRGGBB> or <color=#RRGGBBAA>, their closing tags, and line breaks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace corvalen::platform {

struct TextRun {
    std::string text;
    float fontSize = 0.0f;  // canvas units
    Color color;
    int line = 0;  // 0 is the first line
};

// Tags nest as a stack per kind: a closing tag ends the innermost open tag of its kind, and the text goes
// back to what was in force before it. The base size and colour apply outside any tag. A tag colour keeps
// its own red, green and blue, and its alpha is multiplied by the base alpha, so fading a label fades its
// coloured words too. Anything that is not a well-formed tag of those four kinds - an unknown tag, a
// malformed value, a closing tag with nothing open - is shown as it was written. A size is digits with an
// optional fraction; tag names are matched in any case. Parsing is one pass that allocates only the runs
// and the tag stacks.
class RichText {
public:
    RichText() = default;

    static RichText Parse(std::string_view markup, float baseSize, Color baseColor);
    // The same, into this object, keeping the capacity of its run list.
    void Assign(std::string_view markup, float baseSize, Color baseColor);

    // Runs in reading order; neighbours on one line differ in size or colour. Empty lines have no runs.
    const std::vector<TextRun>& Runs() const { return runs_; }
    // The number of lines: line breaks + 1, or 0 for an empty text.
    int LineCount() const { return lineCount_; }
    // The text without its markup, lines joined by "\n".
    std::string PlainText() const;

private:
    std::vector<TextRun> runs_;
    int lineCount_ = 0;
};

}  // namespace corvalen::platform

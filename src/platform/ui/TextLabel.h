// A rich-text label of the interface: the text as the game writes it, its base size and colour, and its
// alignment in its object's rectangle. The renderer draws the parsed runs from the draw list.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/RichText.h"
#include "platform/core/Tweener.h"

namespace corvalen::platform {

enum class HorizontalAlignment { Left, Centre, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// Named TextLabel, not Label, because the game has a label behaviour of its own called Label.
class TextLabel : public Component {
public:
    // Canvas units, before any object scale.
    float fontSize = 36.0f;
    Color color = Color::Black();
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Centre;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    // Labels let touches through to what lies under them unless told otherwise.
    bool raycastTarget = false;
    // A text wider or taller than the label's rectangle is drawn smaller, just enough to fit inside it.
    bool shrinkToFit = true;
    // A line wider than the rectangle breaks at its spaces first (see TextMeasure::Wrap), so a long message keeps
    // its size and only a text taller than the rectangle is shrunk. The text itself keeps its own lines.
    bool wrap = false;
    // A rim around every glyph, in ems (0 for none; the renderer reaches at most 0.15), so a text reads over any
    // ground. It fades with the text, at half its pace, so a fading label stays readable until nearly gone.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();
    // A button's caption: while the face it lies on (its parent's image) is light, it is drawn in its rim's colour
    // and without the rim, since light text outlined on a yellow or green face runs together at small sizes where
    // dark text reads plainly. Decided as it is drawn, so a face that changes colour takes its caption along.
    bool darkOnLightFace = false;
    // A rounded plate in the rim's colour behind the whole text, reaching this many ems past its lines (0 for
    // none). It fades as the rim does, so while a label is young it hides whatever lies under it, an older label
    // included, and its text stands on the plate alone.
    float backingPadding = 0.0f;
    // For a label whose few texts repeat (floating income): the renderer draws each distinct text once, with its
    // rim and plate, into a picture it keeps, and the label as that one picture, tinted and faded with the label.
    // Every run must share the label's colour; a text the renderer cannot keep is drawn glyph by glyph as usual.
    bool cachedPicture = false;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);

    // The text's runs with this label's size and colour where no tag says otherwise. Parsed on demand, and
    // again only after the text, the size or the colour has changed.
    const RichText& Parsed() const;
    // The parsed runs with their lines broken to fit width (canvas units, before any object scale), and how many
    // lines they make. Broken again only after the text, the size, the colour or the width has changed.
    const std::vector<TextRun>& WrappedRuns(float width, int& lineCount) const;
    // What the label reads, without markup.
    std::string PlainText() const { return Parsed().PlainText(); }

    // Eases the base colour to target; a newer colour tween of this label replaces a running one.
    TweenHandle TweenColor(Color target, float duration);

    // Enabled, and its object shown (see UiRect::IsShown).
    bool IsVisible() const;

private:
    std::string text_;
    mutable RichText parsed_;
    mutable bool parsedValid_ = false;
    mutable float parsedSize_ = 0.0f;
    mutable Color parsedColor_;
    mutable std::vector<TextRun> wrapped_;
    mutable int wrappedLines_ = 0;
    mutable float wrappedWidth_ = 0.0f;
    mutable bool wrappedValid_ = false;
};

}  // namespace corvalen::platform

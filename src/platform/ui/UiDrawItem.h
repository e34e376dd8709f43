// One thing for the renderer to draw: an image or a label, placed in screen pixels, with everything it
// needs to be drawn without knowing the game. UiSystem lists them in draw order.
#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/math/Rect.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextMeasure.h"
#include "platform/math/Vector2.h"

namespace corvalen::platform {

class SceneObject;

enum class UiDrawKind { Image, Text };

struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Image;
    const SceneObject* object = nullptr;  // for tools and tests; the renderer needs none of it
    int canvasSortOrder = 0;
    Rect screenRect;  // pixels, origin bottom-left, y up, every object scale applied
    Rect canvasRect;  // the same in canvas units
    // Screen pixels per unit of the element's own layout, per axis: the canvas factor times the object
    // scales. A font size in pixels is fontSize * pixelScale.y; pixelScale.x / pixelScale.y is how much wider
    // than normal the glyphs are (a window opening along x squashes its text).
    Vector2 pixelScale{1.0f, 1.0f};
    Color color;  // the image colour, or the label's base colour

    // Images.
    float fill = 1.0f;  // already clamped to 0..1
    FillDirection fillDirection = FillDirection::FromLeft;
    float cornerRadius = 0.0f;  // pixels, at most half the shorter side of screenRect

    // Labels: runs in canvas-unit font sizes, with the colours to draw them in.
    std::vector<TextRun> runs;
    int lineCount = 0;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Centre;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    // The factor the runs' sizes are drawn at: below 1 where the text was shrunk to fit its rectangle.
    float fitScale = 1.0f;
    // Where the drawn text lies, in pixels (empty for an empty text); inside screenRect once shrunk to fit.
    Rect textRect;
    // The label's rim: its width in ems (0 for none) and colour.
    float outlineWidth = 0.0f;
    Color outlineColor;
    // The plate behind the text, in ems past its lines (0 for none), in the rim's colour.
    float backingPadding = 0.0f;
    // Drawn from a kept picture of its text where the renderer can (see TextLabel::cachedPicture).
    bool cachedPicture = false;
    // Small text spaced looser than the faces set it (TextBlock::looseSmallText).
    bool looseSmallText = true;

    // The part of screenRect an image fills.
    Rect FilledRect() const { return Image::FilledPart(screenRect, fill, fillDirection); }
    // A label's text, as the text placement takes it.
    TextBlock Block() const {
        return {&runs,    lineCount,     screenRect, pixelScale, horizontalAlignment, verticalAlignment,
                fitScale, looseSmallText};
    }
};

}  // namespace corvalen::platform

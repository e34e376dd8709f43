// Label text and its parse cache. Game code writes the same text again on every money change, so an
// unchanged text keeps its runs, and a colour tween re-parses only what it changes.
#include "platform/ui/TextLabel.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UiRect.h"

namespace corvalen::platform {

void TextLabel::SetText(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    parsedValid_ = false;
}

const RichText& TextLabel::Parsed() const {
    if (!parsedValid_ || parsedSize_ != fontSize || parsedColor_ != color) {
        parsed_.Assign(text_, fontSize, color);
        parsedSize_ = fontSize;
        parsedColor_ = color;
        parsedValid_ = true;
        wrappedValid_ = false;
    }
    return parsed_;
}

const std::vector<TextRun>& TextLabel::WrappedRuns(float width, int& lineCount) const {
    const RichText& parsed = Parsed();
    if (!wrappedValid_ || wrappedWidth_ != width) {
        wrappedLines_ = TextMeasure::Wrap(parsed.Runs(), parsed.LineCount(), width, wrapped_);
        wrappedWidth_ = width;
        wrappedValid_ = true;
    }
    lineCount = wrappedLines_;
    return wrapped_;
}

TweenHandle TextLabel::TweenColor(Color target, float duration) {
    return GetEngine().Tweens().Colour(*this, this, color, target, duration);
}

bool TextLabel::IsVisible() const { return IsActiveAndEnabled() && UiRect::IsShown(Object()); }

}  // namespace corvalen::platform

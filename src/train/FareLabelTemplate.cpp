// The fare label's recipe: a small rect on whatever canvas the station puts it under, bold white text with a
// dark rim on a dark plate.
#include "train/FareLabelTemplate.h"

#include "platform/core/Templates.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "train/Label.h"

namespace corvalen {

void FareLabelTemplate::Register(platform::Engine& engine) {
    platform::Templates::Of(engine).Register(
        Name, [](platform::Engine& e, platform::SceneObject* parent) -> platform::SceneObject& {
            platform::SceneObject& root = e.CreateObject(Name, parent);
            root.AddComponent<platform::UiRect>().Anchor({0.5f, 0.5f}, {260, 80});
            auto& text = root.AddComponent<platform::TextLabel>();
            text.fontSize = FontSize;
            text.color = platform::Color::White();
            // A dark rim keeps the white text readable on every ground, sand and yellow wagons included.
            text.outlineWidth = OutlineWidth;
            text.outlineColor = Outline;
            text.backingPadding = BackingPadding;
            // A game's fares show a handful of texts hundreds of times: each is drawn once and kept.
            text.cachedPicture = true;
            root.AddComponent<Label>()._selfText = &text;
            return root;
        });
}

}  // namespace corvalen

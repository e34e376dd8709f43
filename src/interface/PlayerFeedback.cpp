// The burst is a round image made for one use: BurstEffect grows it and destroys it, its colour fades meanwhile.
#include "interface/PlayerFeedback.h"

#include <algorithm>

#include "interface/AccessSettings.h"
#include "interface/BurstEffect.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"

namespace corvalen {

void PlayerFeedback::Celebrate(platform::SceneObject& element, float size) {
    platform::Engine& engine = GetEngine();
    if (AccessSettings::Instance != nullptr) {
        AccessSettings::Instance->Buzz();
    }
    if (!engine.Presentation()) {
        return;  // nothing to be seen: the buzz is all
    }
    const auto* rect = element.GetComponent<platform::UiRect>();
    platform::SceneObject* parent = element.Parent();
    platform::SceneObject* burst = nullptr;
    if (element.GetComponent<platform::TextLabel>() != nullptr && rect != nullptr && parent != nullptr &&
        rect->anchorMin == rect->anchorMax) {
        // A text drawn by the element itself: the burst goes before it and before every other text among its
        // parent's children, centred where the element is, so the text and its neighbours (a window's title) are
        // drawn over it as it grows.
        int first = element.SiblingIndex();
        for (const platform::SceneObject* sibling : parent->Children()) {
            if (sibling->GetComponent<platform::TextLabel>() != nullptr) {
                first = std::min(first, sibling->SiblingIndex());
            }
        }
        burst = &engine.CreateObject("Burst", parent);
        burst->SetSiblingIndex(first);
        auto& placed = burst->AddComponent<platform::UiRect>();
        placed.Anchor(rect->anchorMin, {size, size});
        const platform::Vector2 own = rect->Size();
        placed.anchoredPosition =
            rect->anchoredPosition + platform::Vector2{(0.5f - rect->pivot.x) * own.x, (0.5f - rect->pivot.y) * own.y};
    } else {
        // A control whose caption is a child: first among the element's children, over its face, under its
        // caption.
        burst = &engine.CreateObject("Burst", &element);
        burst->SetAsFirstSibling();
        burst->AddComponent<platform::UiRect>().Anchor({0.5f, 0.5f}, {size, size});
    }
    auto& light = burst->AddComponent<platform::Image>();
    light.color = BurstColor;
    light.cornerRadius = size * 0.5f;
    light.raycastTarget = false;
    light.TweenColor(platform::Color{BurstColor.r, BurstColor.g, BurstColor.b, 0.0f}, BurstEffect::Seconds);
    burst->AddComponent<BurstEffect>().destroyAtEnd = true;
}

}  // namespace corvalen

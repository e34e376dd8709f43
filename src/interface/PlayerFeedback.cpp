// The burst is a round image made for one use: BurstEffect grows it and destroys it, its colour fades meanwhile.
#include "interface/PlayerFeedback.h"

#include "interface/AccessSettings.h"
#include "interface/BurstEffect.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace corvalen {

void PlayerFeedback::Celebrate(platform::SceneObject& element, float size) {
    platform::Engine& engine = GetEngine();
    platform::SceneObject& burst = engine.CreateObject("Burst", &element);
    // First among the element's children: over its face, under its caption.
    burst.SetAsFirstSibling();
    burst.AddComponent<platform::UiRect>().Anchor({0.5f, 0.5f}, {size, size});
    auto& light = burst.AddComponent<platform::Image>();
    light.color = BurstColor;
    light.cornerRadius = size * 0.5f;
    light.raycastTarget = false;
    light.TweenColor(platform::Color{BurstColor.r, BurstColor.g, BurstColor.b, 0.0f}, BurstEffect::Seconds);
    burst.AddComponent<BurstEffect>().destroyAtEnd = true;
    if (AccessSettings::Instance != nullptr) {
        AccessSettings::Instance->Buzz();
    }
}

}  // namespace corvalen

// The floating income label: grows in, fades out over three seconds, then parks itself, inactive, under the
// pools' root, where a later fare can take it again.
#pragma once

#include <cstddef>

#include "platform/core/Component.h"
#include "platform/ui/TextLabel.h"

namespace corvalen {

class Label : public platform::Component {
public:
    static constexpr float FadeSeconds = 3.0f;
    static constexpr float GrowSeconds = 0.4f;
    // The tweens a shown label runs: its fade and its growth.
    static constexpr std::size_t Tweens = 2;

    platform::TextLabel* _selfText = nullptr;

    // Moves the label under the pools' root (when there is one) and deactivates it.
    void ReturnToPool();

protected:
    void OnEnabled() override;
    void OnFirstFrame() override;
};

}  // namespace corvalen

// One world-choice button: shows whether its world is the current one or still locked, and starts the switch.
#pragma once

#include "platform/math/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace corvalen {

class WorldUiConainer : public platform::Component {
public:
    // World 2 opens at this player level.
    static constexpr int LevelForWorld2 = 25;

    int Id = 1;
    platform::Image* ButtonSelected = nullptr;
    platform::TextLabel* ButtonSelectedLabel = nullptr;
    platform::Color UnSelected;
    platform::Color Selected;

    void RefreshUI();
    void ChoiseLocation();

protected:
    void OnFirstFrame() override;
};

}  // namespace corvalen

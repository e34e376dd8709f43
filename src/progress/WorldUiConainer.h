// One world-choice button: shows whether its world is the current one or still locked, and starts the switch.
#pragma once

#include "platform/math/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "progress/WorldTable.h"

namespace corvalen {

class WorldUiConainer : public platform::Component {
public:
    // World 2 opens at this player level, as its row of the world table has it.
    static constexpr int LevelForWorld2 = WorldTable::OpeningLevel(2);

    int Id = 1;
    platform::Image* ButtonSelected = nullptr;
    platform::TextLabel* ButtonSelectedLabel = nullptr;
    platform::Color UnSelected;
    platform::Color Selected;

    void RefreshUI();
    void ChoiseLocation();

protected:
    void OnFirstFrame() override;

private:
    // The player level from which this button's world can be chosen (1 for a world that is always open).
    int OpeningLevel() const;
    // Whether the player level is still below that level; a world open from the start is never locked.
    bool Locked() const;
};

}  // namespace corvalen

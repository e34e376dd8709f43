// The button's face follows every credit and purchase through the money-changed event.
#include "progress/WorldUiConainer.h"

#include "economy/GameController.h"
#include "progress/WorldController.h"

namespace corvalen {

namespace {

// Without a controller world 1 counts as current, so the button with Id 1 reads as selected.
int CurrentWorld() { return WorldController::Instance != nullptr ? WorldController::Instance->CurrentIdWorld : 1; }
int PlayerLevel() { return GameController::Instance != nullptr ? GameController::Instance->curLvlPlayer : 1; }

}  // namespace

void WorldUiConainer::OnFirstFrame() {
    RefreshUI();
    GameController::OnRefreshMoneyReceived.Subscribe(*this, [this] { RefreshUI(); });
}

void WorldUiConainer::RefreshUI() {
    // Without the image the label is not updated either.
    if (ButtonSelected == nullptr) {
        return;
    }
    const char* text = nullptr;
    if (Id == CurrentWorld()) {
        ButtonSelected->color = Selected;
        text = "Selected";
    } else {
        ButtonSelected->color = UnSelected;
        text = "Choise";
    }
    // Must follow the choice above, because it overrides it. Level 24 is still locked and level 25
    // is open; the text spells out 25, so it has to change together with LevelForWorld2.
    if (Id == 2 && PlayerLevel() <= LevelForWorld2 - 1) {
        ButtonSelected->color = UnSelected;
        text = "need \n 25 lvl.";
    }
    if (ButtonSelectedLabel != nullptr) {
        ButtonSelectedLabel->SetText(text);
    }
}

void WorldUiConainer::ChoiseLocation() {
    WorldController* world = WorldController::Instance;
    if (world == nullptr || Id == world->CurrentIdWorld) {
        return;
    }
    // The level is tested again because RefreshUI only recolours the locked button and does not
    // stop its action. An Id other than 1 or 2 does nothing.
    if (Id == 2) {
        if (PlayerLevel() >= LevelForWorld2) {
            world->SwitchWorld();
        }
    } else if (Id == 1) {
        world->SwitchWorld();
    }
}

}  // namespace corvalen

// The button's face follows every credit and purchase through the money-changed event.
#include "progress/WorldUiConainer.h"

#include <string>

#include "economy/GameController.h"
#include "progress/WorldController.h"

namespace corvalen {

namespace {

// Draws one world button and passes its press on to the world switch. The face is recomputed from
// the current world and the player level, each read as 1 while its controller does not exist. A
// press checks the lock again instead of relying on the face.
int CurrentWorld() { return WorldController::Instance != nullptr ? WorldController::Instance->CurrentIdWorld : 1; }
int PlayerLevel() { return GameController::Instance != nullptr ? GameController::Instance->curLvlPlayer : 1; }

}  // namespace

void WorldUiConainer::OnFirstFrame() {
    RefreshUI();
    GameController::OnRefreshMoneyReceived.Subscribe(*this, [this] { RefreshUI(); });
}

void WorldUiConainer::RefreshUI() {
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
    // A locked world names the level that opens it.
    std::string locked;
    // Comes after the selection test so that a lock overrides it, even for the current world. The
    // string is declared outside this block because text points into it until SetText below.
    if (Locked()) {
        ButtonSelected->color = UnSelected;
        locked = "need \n " + std::to_string(OpeningLevel()) + " lvl.";
        text = locked.c_str();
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
    // A number no world has chooses nothing.
    if (WorldTable::Find(Id) != nullptr && !Locked()) {
        world->SwitchWorld(Id);
    }
}

int WorldUiConainer::OpeningLevel() const { return WorldTable::OpeningLevel(Id); }

// With an opening level of 25, level 24 is locked and level 25 is open.
bool WorldUiConainer::Locked() const { return OpeningLevel() > 1 && PlayerLevel() < OpeningLevel(); }

}  // namespace corvalen

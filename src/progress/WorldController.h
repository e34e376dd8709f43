// The current world: its number, the world-switch event every saver listens to, and the switch itself,
// which replaces this world's scene by another world's.
#pragma once

#include "platform/core/Component.h"
#include "platform/base/SharedInstance.h"
#include "platform/core/Event.h"
#include "platform/core/Sequence.h"
#include "platform/ui/TextLabel.h"
#include "progress/WorldTable.h"

namespace corvalen {

// The world-switch notification: no arguments, no result.
using WorldChoiseReceived = platform::Event;

class WorldController : public platform::Component, public platform::SharedInstance<WorldController> {
public:
    // Raised by SwitchWorld before the other world loads, while CurrentIdWorld still holds the old number.
    static WorldChoiseReceived OnWorldChoiseReceived;

    static constexpr const char* SceneOfWorld1 = WorldTable::Of(1).scene;
    static constexpr const char* SceneOfWorld2 = WorldTable::Of(2).scene;
    static constexpr const char* LoaderScene = "Loader";

    int CurrentIdWorld = 1;
    platform::TextLabel* WorldIdLabel = nullptr;

    // Saves every subscriber, then loads the other world (the next of the world table, the first after the
    // last). A second call while a switch runs is ignored.
    void SwitchWorld();
    // The same into the named world; a number no world has loads the first world's scene.
    void SwitchWorld(int world);
    bool IsSwitching() const { return switching_; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void AnnounceSwitch();
    platform::Sequence LoadOtherWorld(const char* scene);

    bool switching_ = false;
};

}  // namespace corvalen

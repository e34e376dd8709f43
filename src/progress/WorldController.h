// The current world: its number, the world-switch event every saver listens to, and the switch itself,
// which replaces this world's scene by the other world's.
#pragma once

#include "platform/core/Component.h"
#include "platform/base/SharedInstance.h"
#include "platform/core/Event.h"
#include "platform/core/Sequence.h"
#include "platform/ui/TextLabel.h"

namespace corvalen {

// The world-switch notification: no arguments, no result.
using WorldChoiseReceived = platform::Event;

class WorldController : public platform::Component, public platform::SharedInstance<WorldController> {
public:
    // Raised by SwitchWorld before the other world loads, while CurrentIdWorld still holds the old number.
    static WorldChoiseReceived OnWorldChoiseReceived;

    static constexpr const char* SceneOfWorld1 = "Main";
    static constexpr const char* SceneOfWorld2 = "Main_2";
    static constexpr const char* LoaderScene = "Loader";

    int CurrentIdWorld = 1;
    platform::TextLabel* WorldIdLabel = nullptr;

    // Saves every subscriber, then loads the other world. A second call while a switch runs is ignored.
    void SwitchWorld();
    bool IsSwitching() const { return switching_; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void AnnounceSwitch();
    platform::Sequence LoadOtherWorld();

    bool switching_ = false;
};

}  // namespace corvalen

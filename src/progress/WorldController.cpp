// The world switch. Loading a world replaces every loaded scene, "Loader" included, and this component goes
// with its scene, ending the sequence; the closing unload of "Loader" therefore only runs when the controller
// outlives the load, and does nothing when "Loader" is not loaded.
#include "progress/WorldController.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/store/SaveBatch.h"

namespace corvalen {

WorldChoiseReceived WorldController::OnWorldChoiseReceived;

void WorldController::OnCreated() {
    PublishInstance();
    if (WorldIdLabel != nullptr) {
        WorldIdLabel->SetText(std::to_string(CurrentIdWorld));
    }
}

void WorldController::OnDestroyed() { WithdrawInstance(); }

void WorldController::SwitchWorld() { SwitchWorld(WorldTable::After(CurrentIdWorld)); }

void WorldController::SwitchWorld(int world) {
    if (switching_) {
        return;
    }
    switching_ = true;
    AnnounceSwitch();
    StartSequence(LoadOtherWorld(WorldTable::Of(world).scene));
}

void WorldController::AnnounceSwitch() {
    // Every saver writes under the old world's number into one save point.
    platform::SaveBatch batch(GetEngine().Prefs());
    OnWorldChoiseReceived.Raise();
}

platform::Sequence WorldController::LoadOtherWorld(const char* scene) {
    co_await platform::NextFrame{};
    // Fares and rewards can still come in during the frame between the announcement and this request; saving
    // once more here, still under the old world's number, keeps them. Nothing runs between this request and the
    // load, which happens as the next frame starts.
    AnnounceSwitch();
    auto& scenes = GetEngine().Scenes();
    const auto load = scenes.LoadSceneAsync(scene);
    while (!load->IsDone()) {
        co_await platform::WaitRealSeconds{0.0f};
    }
    scenes.UnloadSceneAsync(LoaderScene);
}

}  // namespace corvalen

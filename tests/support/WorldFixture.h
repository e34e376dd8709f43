// The engine fixture with the test world scene registered and "Main" loaded and started.
#pragma once

#include "economy/GameController.h"
#include "interface/UiController.h"
#include "progress/WorldController.h"
#include "support/EngineFixture.h"
#include "support/TestWorldScene.h"

namespace corvalen::testing {

class WorldFixture : public EngineFixture {
protected:
    WorldFixture() { TestWorldScene::Register(engine); }

    // Loads the scene and runs its first frame.
    void Start(const char* scene = "Main") {
        engine.Scenes().LoadSceneAsync(scene);
        Step();
    }

    GameController& game() { return *GameController::Instance; }
    UiController& ui() { return *UiController::Instance; }
    platform::SceneObject& Object(const char* path) {
        platform::SceneObject* found = engine.FindObject(path);
        if (found == nullptr) {
            found = engine.FindObject("Hud")->Find(path);
        }
        return *found;
    }
    int Cues(const std::string& clip) const {
        int count = 0;
        for (const auto& name : audio.PlayedClips()) {
            count += name == clip ? 1 : 0;
        }
        return count;
    }
    int RewardCues() const { return Cues("reward-a") + Cues("reward-b"); }
};

}  // namespace corvalen::testing

// One wagon: bought (visible, colliding, earning at every station) or hidden, saved per world.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/core/Component.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/core/SceneObject.h"

namespace corvalen {

class Vagon : public platform::Component {
public:
    platform::SceneObject* BuyVagonVFX = nullptr;
    platform::SceneObject* SelfConnector = nullptr;
    platform::Collider* SelfCollider = nullptr;
    platform::MeshRenderer* SelfMeshrender = nullptr;
    bool IsBuyed = false;
    std::string IdVagon;

    void BuyMe();
    void OpenMe();
    void HideMe();
    void SavePrefs();
    void LoadPrefs();

protected:
    void OnFirstFrame() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    // Where this wagon stands in the train's list; nullopt without a train or outside it.
    std::optional<std::size_t> IndexInTrain() const;
    void Show(bool shown);
};

}  // namespace corvalen

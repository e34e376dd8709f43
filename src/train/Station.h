// One station: while bought it is a trigger volume where every bought wagon earns a fare with a "+$" label;
// bought in order, it bounces into place and clears its decorations. Saved per world.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/scene/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"

namespace corvalen {

class DisablingObjects;

class Station : public platform::Component {
public:
    static constexpr const char* LabelTemplate = "label_Qel";  // see FareLabelTemplate
    static constexpr const char* WagonTag = "Vagon";
    static constexpr float BounceSeconds = 0.4f;

    platform::Vector3 NormalScalle = platform::Vector3::One();
    platform::SceneObject* canvasForLabel = nullptr;
    platform::Camera* _cam = nullptr;
    platform::SceneObject* BuyVFX = nullptr;
    std::string Id;
    bool IsBuyed = false;
    DisablingObjects* DisablingObjectsLink = nullptr;

    void BuyMe();
    void OpenMe();
    void HideMe();
    void SavePrefs();
    void LoadPrefs();

    // The fare one bought wagon earns here: twice the ticket level.
    static double Fare();
    // The fare label's text: "+$" and the money text of the fare.
    static std::string FareText(double fare);

protected:
    void OnCreated() override;
    void OnTriggerEntered(platform::Collider& other) override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    // Where this station stands in the stations controller's list; nullopt without a controller or outside it.
    std::optional<std::size_t> IndexInLine() const;
    void ShowFareLabel(double fare);
};

}  // namespace corvalen

// The staging scene's controller. Its mere existence switches stations and wagons to their staging
// behaviour; they ask it for purchase effects. (The staging steps, cameras and keys build on this.)
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace corvalen {

class ControllerKreo : public platform::Component {
public:
    static ControllerKreo* Instance;

    // Template names: the effect left where a removed decoration stood, and the purchase effect.
    std::string DisablingObjectVFX;
    std::string BuyObjectVFX;

    // A new copy of BuyObjectVFX at a world position (nothing when the template is missing).
    void CreateBuyVFX(platform::Vector3 _position);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace corvalen

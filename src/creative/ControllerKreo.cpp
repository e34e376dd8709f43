// The staging controller's shared instance and purchase effect.
#include "creative/ControllerKreo.h"

#include "platform/Engine.h"
#include "platform/Templates.h"

namespace corvalen {

ControllerKreo* ControllerKreo::Instance = nullptr;

void ControllerKreo::OnCreated() { Instance = this; }

void ControllerKreo::OnDestroyed() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void ControllerKreo::CreateBuyVFX(platform::Vector3 _position) {
    platform::Templates::Of(GetEngine()).Instantiate(BuyObjectVFX, _position, platform::Quaternion::Identity());
}

}  // namespace corvalen

// The social start-up. The completion can arrive after this scene has gone (a world switch in between);
// the callback then does nothing, since the next scene's controller makes its own start.
#include "services/FacebookController.h"

#include "platform/core/Engine.h"
#include "platform/base/Log.h"
#include "platform/services/SocialNetwork.h"

namespace corvalen {

namespace {
platform::SocialNetwork* Service(platform::Engine& engine) { return engine.FindService<platform::SocialNetwork>(); }
}  // namespace

void FacebookController::OnFirstFrame() {
    platform::SocialNetwork* social = Service(GetEngine());
    if (social == nullptr) {
        return;
    }
    if (social->IsInitialized()) {
        social->ActivateApp();
        return;
    }
    social->Initialize([this, life = Life()] {
        if (platform::IsAlive(life)) {
            InitCallback();
        }
    });
}

void FacebookController::InitCallback() {
    platform::SocialNetwork* social = Service(GetEngine());
    if (social != nullptr && social->IsInitialized()) {
        social->ActivateApp();
        platform::Log::Write("Initialize the Facebook SDK");
    } else {
        platform::Log::Write("Failed to Initialize the Facebook SDK");
    }
}

}  // namespace corvalen

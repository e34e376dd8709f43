// The timed removal; in staging each removed object leaves the controller's effect behind.
#include "train/DisablingObjects.h"

#include "creative/ControllerKreo.h"
#include "platform/core/Engine.h"
#include "platform/core/Templates.h"

namespace corvalen {

// Switches off a list of scene objects one after another in a coroutine, so the delays do not
// block the caller.
void DisablingObjects::CallDisablingObjects() { StartSequence(CallDisablingObjectsAnim()); }

platform::Sequence DisablingObjects::CallDisablingObjectsAnim() {
    co_await platform::WaitSeconds{FirstWait};
    for (platform::SceneObject* object : WhatNeedDisablingObjects) {
        // Waiting before the null check gives an empty entry its time slot too: with A, null, B,
        // the last goes after FirstWait plus three EachWait.
        co_await platform::WaitSeconds{EachWait};
        if (object == nullptr) {
            continue;
        }
        object->SetActive(false);
        if (ControllerKreo* kreo = ControllerKreo::Instance; kreo != nullptr) {
            platform::Templates::Of(GetEngine())
                .Instantiate(kreo->DisablingObjectVFX, object->Position(), platform::Quaternion::Identity());
        }
    }
}

}  // namespace corvalen

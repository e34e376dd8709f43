// What answers a purchase and a level-up besides the rules' own effects: a small burst of light behind the
// control or window that was used, and a short buzz of the phone (see AccessSettings). It changes nothing the
// rules decide: no timing, no amount, no state.
#pragma once

#include "platform/base/SharedInstance.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"

namespace corvalen {

class PlayerFeedback : public platform::Component, public platform::SharedInstance<PlayerFeedback> {
public:
    // The burst's light, see-through so the caption over it stays readable, fading out as it grows.
    platform::Color BurstColor{1.0f, 0.9f, 0.45f, 0.55f};

    // A burst of that size (canvas units across) centred on an interface element, drawn under its text (over
    // the face of a control, behind a label), and a buzz.
    void Celebrate(platform::SceneObject& element, float size);

protected:
    void OnCreated() override { PublishInstance(); }
    void OnDestroyed() override { WithdrawInstance(); }
};

}  // namespace corvalen

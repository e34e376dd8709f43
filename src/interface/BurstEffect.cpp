// The burst grows past full size with an overshoot, then the object goes.
#include "interface/BurstEffect.h"

#include "platform/core/Engine.h"

namespace corvalen {

void BurstEffect::OnEnabled() {
    platform::SceneObject& object = Object();
    object.SetLocalScale({StartScale, StartScale, StartScale});
    GetEngine()
        .Tweens()
        .Scale(object, {PeakScale, PeakScale, PeakScale}, Seconds)
        .SetEase(platform::Ease::OutBack)
        .OnComplete([this] {
            if (destroyAtEnd) {
                GetEngine().Destroy(Object());
            } else {
                Object().SetActive(false);
            }
        });
}

}  // namespace corvalen

// The label effect. Both tweens use the tween facility's default curve.
#include "train/Label.h"

#include "platform/core/Engine.h"
#include "train/PoolManager.h"

namespace corvalen {

void Label::OnEnabled() {
    if (_selfText != nullptr) {
        // A label that has faded out comes back at alpha 0, so full white has to be restored
        // before the next fade starts.
        _selfText->color = platform::Color{1, 1, 1, 1};
        _selfText->TweenColor(platform::Color{1, 1, 1, 0}, FadeSeconds).OnComplete([this] { ReturnToPool(); });
    }
    GetEngine().Tweens().Scale(Object(), platform::Vector3::One(), GrowSeconds);
}

void Label::OnFirstFrame() { Object().SetAsFirstSibling(); }

void Label::ReturnToPool() {
    if (platform::SceneObject* root = PoolManager::Root(); root != nullptr) {
        Object().SetParent(root);
    }
    // Being inactive is what lets FareLabelPool::Take reuse this label before the pool is full.
    Object().SetActive(false);
}

}  // namespace corvalen

// A flat ring just above the ground, grown by a scale tween and faded by a colour tween of its mesh; the
// scale tween's end hides it.
#include "train/TapRipple.h"

#include "platform/core/Engine.h"
#include "platform/scene/MeshRenderer.h"

namespace corvalen {

namespace {

const platform::Color RippleColor{1.0f, 1.0f, 1.0f, 0.8f};

}  // namespace

TapRipple& TapRipple::Spawn(platform::Engine& engine, platform::Vector3 point) {
    platform::SceneObject& object = engine.CreateObject(ObjectName);
    object.SetPosition(point);
    auto& ring = object.AddComponent<platform::MeshRenderer>();
    ring.shape = platform::MeshShape::Torus;
    ring.color = RippleColor;
    ring.size = {Size, Size * 0.4f, Size};
    ring.offset = {0, 0.15f, 0};
    auto& ripple = object.AddComponent<TapRipple>();
    ripple.Play(point);
    return ripple;
}

void TapRipple::Play(platform::Vector3 point) {
    platform::Engine& engine = GetEngine();
    platform::SceneObject& object = Object();
    object.SetActive(true);
    object.SetPosition(point);
    object.SetLocalScale({StartScale, StartScale, StartScale});
    if (auto* ring = object.GetComponent<platform::MeshRenderer>()) {
        ring->color = RippleColor;
        engine.Tweens().Colour(*ring, &ring->color, ring->color,
                               platform::Color{RippleColor.r, RippleColor.g, RippleColor.b, 0.0f}, Seconds);
    }
    engine.Tweens().Scale(object, platform::Vector3::One(), Seconds).OnComplete([this] { Object().SetActive(false); });
}

bool TapRipple::Resting() const { return !Object().ActiveSelf(); }

}  // namespace corvalen

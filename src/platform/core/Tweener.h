// Tweens of scale and colour: each eases a property from the value it has when the tween starts to a target.
// The rules (start value, replacement, death with the target) are written down in Engine.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/core/Easing.h"
#include "platform/core/Lifetime.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace corvalen::platform {

class Component;
class SceneObject;
class Time;

// Which property of its target a tween drives; two tweens of one property of one target cannot run together.
enum class TweenProperty { Scale, ScaleX, ScaleY, ScaleZ, Colour };

class Tween {
public:
    Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
    Tween& OnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); return *this; }
    // Stops the tween where it is, without its completion.
    void Kill() { killed_ = true; }
    bool IsActive() const { return !killed_ && !completed_; }
    bool IsComplete() const { return completed_; }
    Ease GetEase() const { return ease_; }

private:
    friend class Tweener;

    LifetimeWatch target_;
    const void* targetKey_ = nullptr;
    TweenProperty property_ = TweenProperty::Scale;
    std::function<Vector4()> get_;
    std::function<void(Vector4)> set_;
    std::function<void()> onComplete_;
    Vector4 from_{};
    Vector4 to_{};
    double duration_ = 0.0;
    double elapsed_ = 0.0;
    Ease ease_ = DefaultEase;
    bool started_ = false;
    bool killed_ = false;
    bool completed_ = false;
};

// A handle stays safe after its tween has ended; calls on it then do nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease) {
        if (auto t = tween_.lock()) t->SetEase(ease);
        return *this;
    }
    TweenHandle& OnComplete(std::function<void()> callback) {
        if (auto t = tween_.lock()) t->OnComplete(std::move(callback));
        return *this;
    }
    void Kill() {
        if (auto t = tween_.lock()) t->Kill();
    }
    bool IsActive() const {
        auto t = tween_.lock();
        return t && t->IsActive();
    }

private:
    std::weak_ptr<Tween> tween_;
};

class Tweener {
public:
    explicit Tweener(const Time& time) : time_(time) {}

    // The object's local scale to target.
    TweenHandle Scale(SceneObject& object, Vector3 target, float duration);
    // One axis (0 = x, 1 = y, 2 = z) of the object's local scale.
    TweenHandle ScaleAxis(SceneObject& object, int axis, float target, float duration);
    // A colour held by owner (an image or a label); key tells which colour, so a second tween replaces it.
    TweenHandle Colour(const Component& owner, const void* key, std::function<Color()> get,
                       std::function<void(Color)> set, Color target, float duration);

    // The general form the three above are made of.
    TweenHandle Start(LifetimeWatch target, const void* key, TweenProperty property, std::function<Vector4()> get,
                      std::function<void(Vector4)> set, Vector4 to, float duration);

    // Kills every tween of key (any property).
    void KillAll(const void* key);
    std::size_t ActiveCount() const;

    // The frame's tweens phase.
    void Advance();

private:
    static bool Conflicts(TweenProperty a, TweenProperty b);
    void Apply(Tween& tween, float progress);

    const Time& time_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    int advancing_ = 0;
};

}  // namespace corvalen::platform

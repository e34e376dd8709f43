// Tween stepping. Time is kept in double per tween, so a 0.4 s tween at 1/60 s steps ends on frame 24
// exactly, and the end value is set as given rather than as the curve happens to round.
#include "platform/core/Tweener.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace corvalen::platform {

namespace {

Vector4 FromVector3(Vector3 v) { return {v.x, v.y, v.z, 0.0f}; }
Vector3 ToVector3(Vector4 v) { return {v.x, v.y, v.z}; }
Vector4 FromColor(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

}  // namespace

bool Tweener::Conflicts(TweenProperty a, TweenProperty b) {
    if (a == b) {
        return true;
    }
    const bool aScale = a != TweenProperty::Colour;
    const bool bScale = b != TweenProperty::Colour;
    // A whole-scale tween and an axis tween both write the scale.
    return aScale && bScale && (a == TweenProperty::Scale || b == TweenProperty::Scale);
}

TweenHandle Tweener::Start(LifetimeWatch target, const void* key, TweenProperty property,
                           std::function<Vector4()> get, std::function<void(Vector4)> set, Vector4 to,
                           float duration) {
    for (const auto& running : tweens_) {
        if (running->targetKey_ == key && running->IsActive() && Conflicts(running->property_, property)) {
            running->killed_ = true;
        }
    }
    auto tween = std::make_shared<Tween>();
    tween->target_ = std::move(target);
    tween->targetKey_ = key;
    tween->property_ = property;
    tween->get_ = std::move(get);
    tween->set_ = std::move(set);
    tween->to_ = to;
    tween->duration_ = duration > 0.0f ? static_cast<double>(duration) : 0.0;
    tweens_.push_back(tween);
    return TweenHandle(tween);
}

TweenHandle Tweener::Scale(SceneObject& object, Vector3 target, float duration) {
    SceneObject* o = &object;
    return Start(
        object.Life(), o, TweenProperty::Scale, [o] { return FromVector3(o->LocalScale()); },
        [o](Vector4 v) { o->SetLocalScale(ToVector3(v)); }, FromVector3(target), duration);
}

TweenHandle Tweener::ScaleAxis(SceneObject& object, int axis, float target, float duration) {
    if (axis < 0 || axis > 2) {
        return {};
    }
    SceneObject* o = &object;
    const TweenProperty property =
        axis == 0 ? TweenProperty::ScaleX : (axis == 1 ? TweenProperty::ScaleY : TweenProperty::ScaleZ);
    return Start(
        object.Life(), o, property, [o, axis] { return Vector4{o->LocalScale()[axis], 0.0f, 0.0f, 0.0f}; },
        [o, axis](Vector4 v) {
            Vector3 scale = o->LocalScale();
            scale[axis] = v.x;
            o->SetLocalScale(scale);
        },
        Vector4{target, 0.0f, 0.0f, 0.0f}, duration);
}

TweenHandle Tweener::Colour(const Component& owner, const void* key, std::function<Color()> get,
                            std::function<void(Color)> set, Color target, float duration) {
    return Start(
        owner.Life(), key, TweenProperty::Colour, [get = std::move(get)] { return FromColor(get()); },
        [set = std::move(set)](Vector4 v) { set(ToColor(v)); }, FromColor(target), duration);
}

void Tweener::KillAll(const void* key) {
    for (const auto& tween : tweens_) {
        if (tween->targetKey_ == key) {
            tween->killed_ = true;
        }
    }
}

std::size_t Tweener::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return tween->IsActive(); }));
}

void Tweener::Apply(Tween& tween, float progress) {
    const float e = Easing::Evaluate(tween.ease_, progress);
    const Vector4& a = tween.from_;
    const Vector4& b = tween.to_;
    tween.set_(Vector4{a.x + (b.x - a.x) * e, a.y + (b.y - a.y) * e, a.z + (b.z - a.z) * e, a.w + (b.w - a.w) * e});
}

void Tweener::Advance() {
    ++advancing_;
    const double step = static_cast<double>(time_.DeltaTime());
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Hold a reference: a completion may start tweens and grow the list under us.
        const std::shared_ptr<Tween> tween = tweens_[i];
        if (!tween->IsActive()) {
            continue;
        }
        if (!IsAlive(tween->target_)) {
            tween->killed_ = true;
            continue;
        }
        if (!tween->started_) {
            tween->started_ = true;
            tween->from_ = tween->get_();
        } else {
            tween->elapsed_ += step;
        }
        if (tween->elapsed_ >= tween->duration_) {
            tween->set_(tween->to_);
            tween->completed_ = true;
            if (tween->onComplete_) {
                tween->onComplete_();
            }
        } else {
            Apply(*tween, static_cast<float>(tween->elapsed_ / tween->duration_));
        }
    }
    --advancing_;
    if (advancing_ == 0) {
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                     [](const auto& tween) { return !tween->IsActive(); }),
                      tweens_.end());
    }
}

}  // namespace corvalen::platform

// Tween stepping. Time is kept in double per tween, so a 0.4 s tween at 1/60 s steps ends on frame 24
// exactly, and the end value is set as given rather than as the curve happens to round.
#include "platform/core/Tweener.h"

#include <algorithm>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace corvalen::platform {

namespace {

// Every tween is carried as four floats, so a Vector3 travels with w at 0 and a colour keeps its
// alpha in w.
Vector4 FromVector3(Vector3 v) { return {v.x, v.y, v.z, 0.0f}; }
Vector3 ToVector3(Vector4 v) { return {v.x, v.y, v.z}; }
Vector4 FromColor(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

}  // namespace

// The generation taken when the handle was made must still match. Release raises the slot's count,
// so a handle made at generation 3 finds nothing once that slot stands at 4, even if another tween
// now runs there.
Tween* TweenHandle::Get() const {
    if (owner_ == nullptr || slot_ >= owner_->slots_.size()) {
        return nullptr;
    }
    Tween& tween = owner_->slots_[slot_];
    return tween.inUse_ && tween.generation_ == generation_ ? &tween : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // The ease is looked up again at each step, so changing it in mid-run continues on the new
    // curve from the same elapsed time.
    if (Tween* tween = Get()) {
        tween->ease_ = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (Tween* tween = Get()) {
        // This flag must go with the callback: Advance looks for a completion, and Release empties
        // the slot's callbacks, only when it is set. A second call replaces the first callback.
        tween->hasCalls_ = true;
        owner_->calls_[slot_].onComplete = std::move(callback);
    }
    return *this;
}

// Only marks the tween. The property stays at its last written value, the completion is not
// called, and the slot is given back at the end of an Advance.
void TweenHandle::Kill() {
    if (Tween* tween = Get()) {
        tween->killed_ = true;
    }
}

bool TweenHandle::IsActive() const {
    const Tween* tween = Get();
    return tween != nullptr && tween->IsActive();
}

// Two different axes do not conflict, so ScaleX and ScaleY of one object can run side by side,
// while Scale replaces either of them. Colour conflicts only with Colour.
bool Tweener::Conflicts(TweenProperty a, TweenProperty b) {
    if (a == b) {
        return true;
    }
    const bool aScale = a != TweenProperty::Colour;
    const bool bScale = b != TweenProperty::Colour;
    // A whole-scale tween and an axis tween both write the scale.
    return aScale && bScale && (a == TweenProperty::Scale || b == TweenProperty::Scale);
}

Tweener::Tweener(const Time& time) : time_(time) { Reserve(ReservedTweens); }

// Existing slots keep their indices, so handles and chains stay valid; only the storage may move,
// which ends any Tween reference held across the call.
void Tweener::Reserve(std::size_t tweens) {
    const std::size_t made = slots_.size();
    if (tweens <= made) {
        return;
    }
    slots_.reserve(tweens);
    calls_.reserve(tweens);
    running_.reserve(tweens);
    free_.reserve(tweens);
    chains_.Reserve(tweens);
    // The new slots go to the bottom of the free stack, highest first, so slots are still handed out lowest first.
    free_.insert(free_.begin(), tweens - made, 0);
    for (std::size_t i = made; i < tweens; ++i) {
        slots_.emplace_back();
        calls_.emplace_back();
        // Growing from 0 to 4 slots fills the stack as 3, 2, 1, 0, and Begin takes from the back,
        // so slot 0 goes out first.
        free_[tweens - 1 - i] = static_cast<std::uint32_t>(i);
    }
}

// Sets up what all kinds of tween share; the caller then fills in the target, the access and
// whatever that access needs. The slot array may grow here, so callers take their Tween reference
// only afterwards.
std::uint32_t Tweener::Begin(const void* key, TweenProperty property, Vector4 to, float duration) {
    const std::uint32_t head = chains_.Find(key);
    for (std::uint32_t at = head; at != PointerTable::Missing; at = slots_[at].nextSameKey_) {
        Tween& running = slots_[at];
        if (running.IsActive() && Conflicts(running.property_, property)) {
            // A replaced tween is only marked, and stays in the chain and in running_ until
            // Release. Freeing it here could pull a slot from under an Advance that is still
            // walking the list.
            running.killed_ = true;
        }
    }
    std::uint32_t slot = 0;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        calls_.emplace_back();
    }
    Tween& tween = slots_[slot];
    tween.targetKey_ = key;
    tween.property_ = property;
    tween.to_ = to;
    // A zero, negative or not-a-number duration becomes 0, and such a tween writes its end value
    // and completes on its first Advance.
    tween.duration_ = duration > 0.0f ? static_cast<double>(duration) : 0.0;
    tween.elapsed_ = 0.0;
    tween.ease_ = DefaultEase;
    tween.inUse_ = true;
    tween.started_ = false;
    tween.killed_ = false;
    tween.completed_ = false;
    // The new tween becomes the head of its key's chain and links to the former head, or to
    // Missing when the key had none.
    tween.nextSameKey_ = head;
    chains_.Set(key, slot);
    running_.push_back(slot);
    return slot;
}

TweenHandle Tweener::Start(LifetimeWatch target, const void* key, TweenProperty property, std::function<Vector4()> get,
                           std::function<void(Vector4)> set, Vector4 to, float duration) {
    const std::uint32_t slot = Begin(key, property, to, duration);
    Tween& tween = slots_[slot];
    tween.target_ = LifetimeView(target);
    tween.access_ = Tween::Access::General;
    tween.hasCalls_ = true;
    calls_[slot].get = std::move(get);
    calls_[slot].set = std::move(set);
    return HandleOf(slot);
}

TweenHandle Tweener::Scale(SceneObject& object, Vector3 target, float duration) {
    // The object's own address is the key, so whole-scale and axis tweens of one object share a
    // chain and KillAll with that address reaches them all.
    const std::uint32_t slot = Begin(&object, TweenProperty::Scale, FromVector3(target), duration);
    Tween& tween = slots_[slot];
    tween.target_ = LifetimeView(object.Life());
    tween.access_ = Tween::Access::Scale;
    tween.object_ = &object;
    tween.axis_ = -1;
    return HandleOf(slot);
}

TweenHandle Tweener::ScaleAxis(SceneObject& object, int axis, float target, float duration) {
    if (axis < 0 || axis > 2) {
        // A bad axis gives an empty handle: no tween starts, none is replaced, and a completion
        // set on the handle is dropped.
        return {};
    }
    const TweenProperty property =
        axis == 0 ? TweenProperty::ScaleX : (axis == 1 ? TweenProperty::ScaleY : TweenProperty::ScaleZ);
    const std::uint32_t slot = Begin(&object, property, Vector4{target, 0.0f, 0.0f, 0.0f}, duration);
    Tween& tween = slots_[slot];
    tween.target_ = LifetimeView(object.Life());
    tween.access_ = Tween::Access::Scale;
    tween.object_ = &object;
    tween.axis_ = static_cast<std::int8_t>(axis);
    return HandleOf(slot);
}

TweenHandle Tweener::Colour(const Component& owner, const void* key, std::function<Color()> get,
                            std::function<void(Color)> set, Color target, float duration) {
    const std::uint32_t slot = Begin(key, TweenProperty::Colour, FromColor(target), duration);
    Tween& tween = slots_[slot];
    tween.target_ = LifetimeView(owner.Life());
    tween.access_ = Tween::Access::Colour;
    tween.hasCalls_ = true;
    calls_[slot].getColour = std::move(get);
    calls_[slot].setColour = std::move(set);
    return HandleOf(slot);
}

TweenHandle Tweener::Colour(const Component& owner, const void* key, Color& colour, Color target, float duration) {
    const std::uint32_t slot = Begin(key, TweenProperty::Colour, FromColor(target), duration);
    Tween& tween = slots_[slot];
    tween.target_ = LifetimeView(owner.Life());
    tween.access_ = Tween::Access::ColourField;
    tween.colour_ = &colour;
    return HandleOf(slot);
}

// The links are left as they are, so the walk can go on past each tween it marks. A key with no
// tweens gives Missing at once and nothing happens.
void Tweener::KillAll(const void* key) {
    for (std::uint32_t at = chains_.Find(key); at != PointerTable::Missing; at = slots_[at].nextSameKey_) {
        slots_[at].killed_ = true;
    }
}

// Counted by state rather than by the list's length, because killed tweens stay in running_ until
// an Advance sweeps them out.
std::size_t Tweener::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(),
                                                  [this](std::uint32_t slot) { return slots_[slot].IsActive(); }));
}

Vector4 Tweener::Read(std::uint32_t slot) const {
    const Tween& tween = slots_[slot];
    switch (tween.access_) {
        case Tween::Access::Scale:
            // An axis tween uses only x, with the other three at 0 in both start and end, so
            // blending leaves them at 0.
            return tween.axis_ < 0 ? FromVector3(tween.object_->LocalScale())
                                   : Vector4{tween.object_->LocalScale()[tween.axis_], 0.0f, 0.0f, 0.0f};
        case Tween::Access::ColourField:
            return FromColor(*tween.colour_);
        case Tween::Access::Colour:
            return FromColor(calls_[slot].getColour());
        case Tween::Access::General:
            break;
    }
    return calls_[slot].get();
}

void Tweener::Write(std::uint32_t slot, Vector4 value) {
    const Tween& tween = slots_[slot];
    switch (tween.access_) {
        case Tween::Access::Scale:
            if (tween.axis_ < 0) {
                tween.object_->SetLocalScale(ToVector3(value));
            } else {
                // The current scale is read afresh so that the other axes keep what other tweens
                // or code gave them: axis 1 set to 5 on (1, 2, 3) gives (1, 5, 3).
                Vector3 scale = tween.object_->LocalScale();
                scale[tween.axis_] = value.x;
                tween.object_->SetLocalScale(scale);
            }
            return;
        case Tween::Access::ColourField:
            *tween.colour_ = ToColor(value);
            return;
        case Tween::Access::Colour:
            calls_[slot].setColour(ToColor(value));
            return;
        case Tween::Access::General:
            break;
    }
    calls_[slot].set(value);
}

// Inlined into the advance below: a frame runs hundreds of fades, and each would otherwise pay three calls.
[[gnu::always_inline]] inline void Tweener::Apply(std::uint32_t slot, float progress) {
    const Tween& tween = slots_[slot];
    const float e = Easing::Evaluate(tween.ease_, progress);
    const Vector4& a = tween.from_;
    const Vector4& b = tween.to_;
    // Each component is a + (b - a) * e, so going from 1 to 3 with e at 0.25 gives 1.5. The eased
    // value is not clamped here, so a curve that leaves 0..1 carries the property past its ends.
    const Vector4 value{a.x + (b.x - a.x) * e, a.y + (b.y - a.y) * e, a.z + (b.z - a.z) * e, a.w + (b.w - a.w) * e};
    if (tween.access_ == Tween::Access::ColourField) {
        *tween.colour_ = ToColor(value);
    } else {
        Write(slot, value);
    }
}

// The chain is singly linked, so a tween that is not the head is found by walking to the one
// before it. With 7 -> 4 -> 2, removing 4 links 7 to 2, removing 7 makes 4 the head, and removing
// the last one erases the key.
void Tweener::Unchain(std::uint32_t slot) {
    Tween& tween = slots_[slot];
    const std::uint32_t head = chains_.Find(tween.targetKey_);
    if (head == slot) {
        if (tween.nextSameKey_ == PointerTable::Missing) {
            chains_.Erase(tween.targetKey_);
        } else {
            chains_.Set(tween.targetKey_, tween.nextSameKey_);
        }
    } else {
        for (std::uint32_t at = head; at != PointerTable::Missing; at = slots_[at].nextSameKey_) {
            if (slots_[at].nextSameKey_ == slot) {
                slots_[at].nextSameKey_ = tween.nextSameKey_;
                break;
            }
        }
    }
    tween.nextSameKey_ = PointerTable::Missing;
}

void Tweener::Release(std::uint32_t slot) {
    // Must come while the tween still has its key and link, and before the slot is free to be
    // handed out again.
    Unchain(slot);
    Tween& tween = slots_[slot];
    // Let go of what the callbacks hold at once; the slot keeps only its storage.
    if (tween.hasCalls_) {
        Calls& calls = calls_[slot];
        calls.getColour = nullptr;
        calls.setColour = nullptr;
        calls.get = nullptr;
        calls.set = nullptr;
        calls.onComplete = nullptr;
        tween.hasCalls_ = false;
    }
    tween.target_ = LifetimeView();
    tween.object_ = nullptr;
    tween.colour_ = nullptr;
    tween.inUse_ = false;
    // From here on, handles to the ended tween no longer match, whether or not the slot is used
    // again.
    ++tween.generation_;
    free_.push_back(slot);
}

void Tweener::Advance() {
    // Counts nested calls, so an Advance made from inside a callback leaves the sweep to the
    // outermost one, whose loop still relies on the list and its slots.
    ++advancing_;
    const double step = static_cast<double>(time_.DeltaTime());
    // Tweens started by completions below wait for the next frame; the slots stay in place meanwhile.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = running_[i];
        Tween& tween = slots_[slot];
        // Checked at its turn, since a completion earlier in this same loop may have killed this
        // tween.
        if (!tween.IsActive()) {
            continue;
        }
        // Must come before any Read or Write, which go straight through the stored object or
        // colour pointer. A tween whose target has gone ends without a last write or a completion.
        if (!tween.target_.Alive()) {
            tween.killed_ = true;
            continue;
        }
        // The first Advance reads the start value and adds no time. With 0.25 s steps, a 0.5 s
        // tween is at progress 0, then 0.5, and ends on the third. A time scale of 0 gives a step
        // of 0 and holds running tweens where they are.
        if (!tween.started_) {
            tween.started_ = true;
            tween.from_ = Read(slot);
        } else {
            tween.elapsed_ += step;
        }
        if (tween.elapsed_ >= tween.duration_) {
            Write(slot, tween.to_);
            // Set before the completion runs, so its handle already reports it inactive there and
            // a tween started on the same property does not count it as a rival.
            tween.completed_ = true;
            if (tween.hasCalls_ && calls_[slot].onComplete) {
                // Moved out first: the completion may reach this tween through its handle and set another, and
                // may start tweens that move the slots, so nothing of this one is read after it.
                const std::function<void()> complete = std::move(calls_[slot].onComplete);
                calls_[slot].onComplete = nullptr;
                complete();
            }
        } else if (reducedMotion_ && tween.property_ != TweenProperty::Colour) {
            // The start value and elapsed time are kept all the same, so turning reduced motion
            // off part way puts the tween back on its curve at the current progress.
            Write(slot, tween.to_);
        } else {
            // The division is never by zero: elapsed is at least 0 and below the duration here.
            Apply(slot, static_cast<float>(tween.elapsed_ / tween.duration_));
        }
    }
    --advancing_;
    if (advancing_ == 0) {
        // Live tweens are packed to the front in start order: 5, 8, 3 with 8 ended becomes 5, 3.
        // The write position never passes the read position, so no unread entry is lost, and
        // tweens started during the loop are kept too.
        std::size_t kept = 0;
        for (const std::uint32_t slot : running_) {
            if (slots_[slot].IsActive()) {
                running_[kept++] = slot;
            } else {
                Release(slot);
            }
        }
        running_.resize(kept);
    }
}

}  // namespace corvalen::platform

// Tweens of scale and colour: each eases a property from the value it has when the tween starts to a target.
// The rules (start value, replacement, death with the target) are written down in Engine.h.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/Color.h"
#include "platform/core/Easing.h"
#include "platform/core/Lifetime.h"
#include "platform/core/LifetimeView.h"
#include "platform/core/PointerTable.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace corvalen::platform {

class Component;
class SceneObject;
class Time;
class Tweener;

// Which property of its target a tween drives; two tweens of one property of one target cannot run together.
enum class TweenProperty { Scale, ScaleX, ScaleY, ScaleZ, Colour };

// One running tween's state. Everything a frame's advance reads sits here, side by side, so the tweens phase
// walks a compact array; the callbacks a tween may carry are kept apart (Tweener::Calls) and touched only when
// used.
class Tween {
    friend class Tweener;
    friend class TweenHandle;

    // How the tween reads and writes its property: a scale is reached through its object and a colour held by a
    // component through its address, both directly; a colour behind the caller's functions and the general form
    // through those functions.
    enum class Access : std::uint8_t { Scale, ColourField, Colour, General };

    bool IsActive() const { return inUse_ && !killed_ && !completed_; }

    LifetimeView target_;
    SceneObject* object_ = nullptr;  // a scale's object
    Color* colour_ = nullptr;  // a colour held directly
    Vector4 from_{};
    Vector4 to_{};
    double duration_ = 0.0;
    double elapsed_ = 0.0;
    const void* targetKey_ = nullptr;
    std::uint32_t generation_ = 0;  // counts the tweens this slot has held, so old handles know theirs has gone
    std::uint32_t nextSameKey_ = PointerTable::Missing;  // the next running tween of the same target key
    TweenProperty property_ = TweenProperty::Scale;
    Ease ease_ = DefaultEase;
    Access access_ = Access::General;
    std::int8_t axis_ = -1;  // the scale axis, or -1 for all three
    bool inUse_ = false;
    bool started_ = false;
    bool killed_ = false;
    bool completed_ = false;
    bool hasCalls_ = false;  // some callback of the slot's Calls is set
};

// A handle stays safe after its tween has ended (its slot may hold another tween by then); calls on it then do
// nothing. It must not outlive the engine whose tweener made it.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tweener& owner, std::uint32_t slot, std::uint32_t generation)
        : owner_(&owner), slot_(slot), generation_(generation) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& OnComplete(std::function<void()> callback);
    void Kill();
    bool IsActive() const;

private:
    Tween* Get() const;

    Tweener* owner_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// Tweens live in reused slots, so starting one after the first few allocates nothing; the running ones are
// advanced in the order they were started, and the running tweens of each target are chained for replacement.
class Tweener {
public:
    // Slots for a busy scene's tweens are made at the start, so the first crowd of them is not what allocates.
    static constexpr std::size_t ReservedTweens = 256;
    explicit Tweener(const Time& time);

    // The object's local scale to target.
    TweenHandle Scale(SceneObject& object, Vector3 target, float duration);
    // One axis (0 = x, 1 = y, 2 = z) of the object's local scale.
    TweenHandle ScaleAxis(SceneObject& object, int axis, float target, float duration);
    // A colour held by owner (an image or a label); key tells which colour, so a second tween replaces it.
    TweenHandle Colour(const Component& owner, const void* key, std::function<Color()> get,
                       std::function<void(Color)> set, Color target, float duration);
    // The same for a colour the owner holds as a field: read and written in place, with no call between.
    TweenHandle Colour(const Component& owner, const void* key, Color& colour, Color target, float duration);

    // The general form, for any property read and written as four floats.
    TweenHandle Start(LifetimeWatch target, const void* key, TweenProperty property, std::function<Vector4()> get,
                      std::function<void(Vector4)> set, Vector4 to, float duration);

    // Makes room for that many tweens running at once (never less than there is), so a scene that knows how many
    // it may run, such as a crowd of fare labels, starts them without allocating.
    void Reserve(std::size_t tweens);

    // Kills every tween of key (any property).
    void KillAll(const void* key);

    // For a player who asks for less motion: while set, a scale tween shows its end scale from its first step
    // on, so nothing grows, shrinks or bounces on screen, and still ends, and calls its completion, when its
    // duration is over, so whatever waits for it waits as long as before. Colour tweens (fades) are left as they are.
    void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    bool ReducedMotion() const { return reducedMotion_; }
    std::size_t ActiveCount() const;

    // The frame's tweens phase.
    void Advance();

private:
    friend class TweenHandle;

    // The callbacks a slot may hold, apart from the tweens themselves: most tweens have none but a completion.
    struct Calls {
        std::function<Color()> getColour;
        std::function<void(Color)> setColour;
        std::function<Vector4()> get;
        std::function<void(Vector4)> set;
        std::function<void()> onComplete;
    };

    static bool Conflicts(TweenProperty a, TweenProperty b);
    Vector4 Read(std::uint32_t slot) const;
    void Write(std::uint32_t slot, Vector4 value);
    // A fresh slot holding a tween of key and property, with every running tween it replaces killed.
    std::uint32_t Begin(const void* key, TweenProperty property, Vector4 to, float duration);
    TweenHandle HandleOf(std::uint32_t slot) { return TweenHandle(*this, slot, slots_[slot].generation_); }
    void Apply(std::uint32_t slot, float progress);
    void Release(std::uint32_t slot);
    void Unchain(std::uint32_t slot);

    const Time& time_;
    // By slot. A completion may start tweens and so move both arrays: the advance reads its tween by index again.
    std::vector<Tween> slots_;
    std::vector<Calls> calls_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> running_;  // start order
    PointerTable chains_;  // target key -> the most recently started of its running tweens
    int advancing_ = 0;
    bool reducedMotion_ = false;
};

}  // namespace corvalen::platform

// Trigger entries and ray casts over oriented boxes and spheres.
// A sort-and-sweep broad phase over each collider's motion in the step keeps the work near linear in the number
// of colliders; only pairs whose swept boxes meet are sub-stepped and tested exactly.
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace corvalen::platform {

namespace {

using Shape = Collider::Shape;

constexpr float Deg2Rad = 3.14159265f / 180.0f;
// A sub-step moves a pair by at most this share of their combined width along the motion: a pair heading
// through one another is then seen overlapping at about four sub-steps, and a glancing one is still caught
// while the overlapping stretch of its path is a quarter of that width long.
constexpr float SubstepFraction = 0.25f;
// Shapes with no width (a flat tap zone seen edge-on, a point) would otherwise ask for endless sub-steps.
constexpr float MinSubstep = 1e-3f;
constexpr int MaxSubsteps = 1024;
// Slack on the box test's axis products, so boxes with parallel edges (whose cross axes vanish) are not
// wrongly separated by rounding.
constexpr float ParallelSlack = 1e-6f;

// Bit for bit, so a shape is taken as unchanged only when every later float operation on it gives what it gave.
// (memcpy rather than std::bit_cast: the web toolchain's library has no bit_cast yet.)
bool Same(float a, float b) {
    std::uint32_t bitsOfA = 0;
    std::uint32_t bitsOfB = 0;
    std::memcpy(&bitsOfA, &a, sizeof a);
    std::memcpy(&bitsOfB, &b, sizeof b);
    return bitsOfA == bitsOfB;
}
bool Same(Vector3 a, Vector3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
bool Same(const Shape& a, const Shape& b) {
    return a.kind == b.kind && Same(a.center, b.center) && Same(a.rotation.x, b.rotation.x) &&
           Same(a.rotation.y, b.rotation.y) && Same(a.rotation.z, b.rotation.z) && Same(a.rotation.w, b.rotation.w) &&
           Same(a.halfExtents, b.halfExtents) && Same(a.radius, b.radius);
}
bool Same(const Collider::ShapeInputs& a, const Collider::ShapeInputs& b) {
    return Same(a.center, b.center) && Same(a.size, b.size) && Same(a.radius, b.radius);
}

struct Axes {
    Vector3 u[3];
    float e[3];
};

Axes AxesOf(const Shape& box) {
    return {{box.rotation * Vector3::Right(), box.rotation * Vector3::Up(), box.rotation * Vector3::Forward()},
            {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z}};
}

// Separating axis test: the three face axes of each box, then the nine edge-pair axes.
bool BoxesOverlap(const Shape& boxA, const Shape& boxB) {
    const Axes a = AxesOf(boxA);
    const Axes b = AxesOf(boxB);
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(a.u[i], b.u[j]);
            absR[i][j] = std::fabs(r[i][j]) + ParallelSlack;
        }
    }
    const Vector3 between = boxB.center - boxA.center;
    const float t[3] = {Vector3::Dot(between, a.u[0]), Vector3::Dot(between, a.u[1]), Vector3::Dot(between, a.u[2])};
    for (int i = 0; i < 3; ++i) {
        const float rb = b.e[0] * absR[i][0] + b.e[1] * absR[i][1] + b.e[2] * absR[i][2];
        if (std::fabs(t[i]) > a.e[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a.e[0] * absR[0][j] + a.e[1] * absR[1][j] + a.e[2] * absR[2][j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + b.e[j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = a.e[i1] * absR[i2][j] + a.e[i2] * absR[i1][j];
            const float rb = b.e[j1] * absR[i][j2] + b.e[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

bool SphereBoxOverlap(const Shape& sphere, const Shape& box) {
    const Axes axes = AxesOf(box);
    const Vector3 offset = sphere.center - box.center;
    Vector3 closest;
    for (int i = 0; i < 3; ++i) {
        closest += axes.u[i] * std::clamp(Vector3::Dot(offset, axes.u[i]), -axes.e[i], axes.e[i]);
    }
    return (offset - closest).SqrMagnitude() <= sphere.radius * sphere.radius;
}

bool Overlap(const Shape& a, const Shape& b) {
    const bool aSphere = a.kind == Shape::Kind::Sphere;
    const bool bSphere = b.kind == Shape::Kind::Sphere;
    if (aSphere && bSphere) {
        const float reach = a.radius + b.radius;
        return (a.center - b.center).SqrMagnitude() <= reach * reach;
    }
    if (aSphere) {
        return SphereBoxOverlap(a, b);
    }
    if (bSphere) {
        return SphereBoxOverlap(b, a);
    }
    return BoxesOverlap(a, b);
}

// The shape's thickness along a unit direction.
float WidthAlong(const Shape& shape, Vector3 direction) {
    if (shape.kind == Shape::Kind::Sphere) {
        return 2.0f * shape.radius;
    }
    const Axes axes = AxesOf(shape);
    return 2.0f * (std::fabs(Vector3::Dot(direction, axes.u[0])) * axes.e[0] +
                   std::fabs(Vector3::Dot(direction, axes.u[1])) * axes.e[1] +
                   std::fabs(Vector3::Dot(direction, axes.u[2])) * axes.e[2]);
}

float SmallestWidth(const Shape& shape) {
    if (shape.kind == Shape::Kind::Sphere) {
        return 2.0f * shape.radius;
    }
    return 2.0f * std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
}

// The shape at a fraction t of the way from its previous pose to its current one.
Shape Between(const Shape& from, const Shape& to, float t) {
    if (t >= 1.0f) {
        return to;
    }
    Shape shape = to;
    shape.center = Vector3::LerpUnclamped(from.center, to.center, t);
    shape.rotation = from.rotation == to.rotation ? to.rotation : Quaternion::Slerp(from.rotation, to.rotation, t);
    shape.halfExtents = Vector3::LerpUnclamped(from.halfExtents, to.halfExtents, t);
    shape.radius = from.radius + (to.radius - from.radius) * t;
    return shape;
}

// How far a point of the shape can move by the turn and the change of size alone.
float TurnTravel(const Shape& from, const Shape& to) {
    if (to.kind == Shape::Kind::Sphere) {
        return std::fabs(to.radius - from.radius);
    }
    // A box that keeps its size, as a riding wagon does, has one reach and no growth: the same figures as below
    // without the square roots that would only find them again (a size with no finite sum takes the long way,
    // where infinities make their NaNs).
    const Vector3 size = to.halfExtents;
    const bool sameSize = Same(from.halfExtents, size) && std::isfinite(size.x + size.y + size.z);
    float travel = sameSize ? 0.0f : (to.halfExtents - from.halfExtents).Magnitude();
    if (from.rotation != to.rotation) {
        const float reach =
            sameSize ? to.halfExtents.Magnitude() : std::max(from.halfExtents.Magnitude(), to.halfExtents.Magnitude());
        travel += Quaternion::Angle(from.rotation, to.rotation) * Deg2Rad * reach;
    }
    return travel;
}

// Distance along the unit direction to where the ray enters the shape; false when it misses it or starts
// inside it.
bool RayEnters(Vector3 origin, Vector3 direction, const Shape& shape, float& distance) {
    const Vector3 offset = origin - shape.center;
    if (shape.kind == Shape::Kind::Sphere) {
        const float b = Vector3::Dot(offset, direction);
        const float c = offset.SqrMagnitude() - shape.radius * shape.radius;
        if (c < 0.0f || b > 0.0f) {
            return false;
        }
        const float discriminant = b * b - c;
        if (discriminant < 0.0f) {
            return false;
        }
        distance = std::max(0.0f, -b - std::sqrt(discriminant));
        return true;
    }
    const Axes axes = AxesOf(shape);
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const float o = Vector3::Dot(offset, axes.u[i]);
        const float d = Vector3::Dot(direction, axes.u[i]);
        if (d == 0.0f) {
            if (std::fabs(o) > axes.e[i]) {
                return false;
            }
            continue;
        }
        float nearT = (-axes.e[i] - o) / d;
        float farT = (axes.e[i] - o) / d;
        if (nearT > farT) {
            std::swap(nearT, farT);
        }
        enter = std::max(enter, nearT);
        leave = std::min(leave, farT);
        if (enter > leave) {
            return false;
        }
    }
    if (enter < 0.0f) {
        return false;
    }
    distance = enter;
    return true;
}

bool Usable(const Collider* collider, const LifetimeView& life) {
    return life.Alive() && collider->IsActiveAndEnabled();
}

}  // namespace

Physics& Physics::Of(Engine& engine) {
    if (Physics* existing = engine.FindService<Physics>()) {
        return *existing;
    }
    Physics& physics = engine.AddService(std::shared_ptr<Physics>(new Physics(engine)));
    engine.AddPhysicsHook([&physics] { physics.Step(); });
    return physics;
}

void Physics::Register(Collider& collider) {
    if (collider.physicsId_ != 0) {
        return;
    }
    collider.physicsId_ = nextId_++;
    collider.tracked_ = false;
    collider.live_ = false;
    colliders_.push_back(&collider);
    sweep_.push_back(&collider);
}

void Physics::Unregister(Collider& collider) {
    const std::uint64_t id = collider.physicsId_;
    if (id == 0) {
        return;
    }
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
    sweep_.erase(std::remove(sweep_.begin(), sweep_.end(), &collider), sweep_.end());
    overlapping_.erase(std::remove_if(overlapping_.begin(), overlapping_.end(),
                                      [id](const auto& pair) { return pair.first == id || pair.second == id; }),
                       overlapping_.end());
    collider.physicsId_ = 0;
    collider.tracked_ = false;
    collider.live_ = false;
}

Physics::Physics(Engine& engine) : engine_(engine) {
    overlapping_.reserve(ReservedPairs);
    nowOverlapping_.reserve(ReservedPairs);
    activeTriggers_.reserve(ReservedPairs);
    activeOthers_.reserve(ReservedPairs);
    entries_.reserve(ReservedPairs);
    delivering_.reserve(ReservedPairs);
}

void Physics::Refresh() {
    for (Collider* collider : colliders_) {
        // Still signed in but already marked for destruction: it leaves at the end of the frame. One that has not
        // had its first frame yet belongs to objects that have not started (a wagon still to hide itself, a scene
        // whose saved state is not loaded yet): it waits, and is seen where it is once it has.
        collider->live_ = static_cast<const Component&>(*collider).started_ && collider->IsActiveAndEnabled();
        if (!collider->live_) {
            continue;
        }
        // A collider whose object has not moved and whose own shape is as it was keeps its shape; one that has
        // stood still for a whole step too keeps everything, since every figure below is made from those alone.
        const std::uint64_t stamp = collider->Object().PlacementStamp();
        const Collider::ShapeInputs inputs = collider->Inputs();
        const bool unmoved =
            collider->tracked_ && stamp == collider->shapeStamp_ && Same(inputs, collider->shapeInputs_);
        if (unmoved && collider->settled_) {
            continue;
        }
        const Shape now = unmoved ? collider->current_ : collider->WorldShape();
        collider->shapeStamp_ = stamp;
        collider->shapeInputs_ = inputs;
        collider->settled_ = !collider->tracked_ || Same(now, collider->current_);
        const Bounds nowBounds = Collider::BoundsOf(now);
        // The box around the last pose was made from that very shape in the last step: kept, not made again.
        const Bounds previousBounds = collider->tracked_ ? collider->currentBounds_ : nowBounds;
        collider->previous_ = collider->tracked_ ? collider->current_ : now;
        collider->current_ = now;
        collider->currentBounds_ = nowBounds;
        collider->tracked_ = true;
        collider->turnTravel_ = TurnTravel(collider->previous_, now);
        // A turning box can reach a little past the boxes around its two end poses; the turn travel covers that.
        Bounds swept = previousBounds.Encapsulate(nowBounds);
        const float pad = collider->turnTravel_;
        swept.extents += Vector3{pad, pad, pad};
        collider->swept_ = swept;
    }
}

void Physics::SortForSweep() {
    // Sweep along the axis the colliders spread most on, so few of them share a stretch of it.
    Vector3 low{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                std::numeric_limits<float>::infinity()};
    Vector3 high = -low;
    for (const Collider* collider : colliders_) {
        if (!collider->live_) {
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], collider->swept_.center[k]);
            high[k] = std::max(high[k], collider->swept_.center[k]);
        }
    }
    int axis = sweepAxis_;
    for (int k = 0; k < 3; ++k) {
        if (high[k] - low[k] > high[axis] - low[axis]) {
            axis = k;
        }
    }
    sweepAxis_ = axis;
    for (Collider* collider : sweep_) {
        if (collider->live_) {
            collider->sortKey_ = collider->swept_.Min()[axis];
            collider->sortEnd_ = collider->swept_.Max()[axis];
        }
    }
    // The order changes little from one step to the next, so an insertion sort is close to one pass.
    for (std::size_t i = 1; i < sweep_.size(); ++i) {
        Collider* moving = sweep_[i];
        std::size_t j = i;
        while (j > 0 && sweep_[j - 1]->sortKey_ > moving->sortKey_) {
            sweep_[j] = sweep_[j - 1];
            --j;
        }
        sweep_[j] = moving;
    }
}

void Physics::Step() {
    Refresh();
    SortForSweep();
    entries_.clear();
    nowOverlapping_.clear();
    activeTriggers_.clear();
    activeOthers_.clear();
    // Pairs are tested with the one met first in the sweep as the first shape. The order pairs are tested in
    // changes nothing found: the overlaps are sorted and the entries ordered by time and creation after it.
    const auto reaching = [](std::vector<Collider*>& active, float start) {
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [start](const Collider* held) { return held->sortEnd_ < start; }),
                     active.end());
        return &active;
    };
    for (Collider* collider : sweep_) {
        if (!collider->live_) {
            continue;
        }
        const float start = collider->sortKey_;
        const auto test = [this, collider](const std::vector<Collider*>& active) {
            for (Collider* held : active) {
                if (&held->Object() != &collider->Object() && held->swept_.Intersects(collider->swept_)) {
                    CheckPair(*held, *collider);
                }
            }
        };
        test(*reaching(activeTriggers_, start));
        if (collider->isTrigger) {
            test(*reaching(activeOthers_, start));
            activeTriggers_.push_back(collider);
        } else {
            activeOthers_.push_back(collider);
        }
    }
    std::sort(nowOverlapping_.begin(), nowOverlapping_.end());
    overlapping_.swap(nowOverlapping_);

    // Everything is found before anything is delivered, so what a notification does cannot disturb the step.
    // A step finds a handful of entries, so an insertion sort (stable, and needing no buffer) orders them.
    const auto before = [](const Entry& a, const Entry& b) {
        if (a.time != b.time) {
            return a.time < b.time;
        }
        if (a.triggerOrder != b.triggerOrder) {
            return a.triggerOrder < b.triggerOrder;
        }
        return a.otherOrder < b.otherOrder;
    };
    for (std::size_t i = 1; i < entries_.size(); ++i) {
        for (std::size_t j = i; j > 0 && before(entries_[j], entries_[j - 1]); --j) {
            std::swap(entries_[j], entries_[j - 1]);
        }
    }
    // Delivered from a list of their own, whose storage is kept from step to step.
    delivering_.swap(entries_);
    for (const Entry& entry : delivering_) {
        Deliver(entry);
    }
    delivering_.clear();
}

void Physics::CheckPair(Collider& a, Collider& b) {
    const std::pair<std::uint64_t, std::uint64_t> key = std::minmax(a.physicsId_, b.physicsId_);
    const bool wasOverlapping = std::binary_search(overlapping_.begin(), overlapping_.end(), key);
    if (wasOverlapping) {
        // Convex shapes moving steadily cannot part and meet again within one step: only the end matters.
        if (Overlap(a.current_, b.current_)) {
            nowOverlapping_.push_back(key);
        }
        return;
    }

    const Vector3 shift = (a.current_.center - b.current_.center) - (a.previous_.center - b.previous_.center);
    const float distance = shift.Magnitude();
    const float travel = distance + a.turnTravel_ + b.turnTravel_;
    int substeps = 1;
    if (travel > 0.0f) {
        float width = 0.0f;
        if (distance > 0.0f) {
            const Vector3 direction = shift / distance;
            width = WidthAlong(a.current_, direction) + WidthAlong(b.current_, direction);
        } else {
            width = SmallestWidth(a.current_) + SmallestWidth(b.current_);
        }
        const float substep = std::max(SubstepFraction * width, MinSubstep);
        substeps = static_cast<int>(std::min(std::ceil(travel / substep), static_cast<float>(MaxSubsteps)));
        substeps = std::max(substeps, 1);
    }

    float first = -1.0f;
    for (int k = 1; k <= substeps; ++k) {
        const float t = k == substeps ? 1.0f : static_cast<float>(k) / static_cast<float>(substeps);
        if (Overlap(Between(a.previous_, a.current_, t), Between(b.previous_, b.current_, t))) {
            first = t;
            break;
        }
    }
    if (first < 0.0f) {
        return;
    }
    if (first == 1.0f || Overlap(a.current_, b.current_)) {
        nowOverlapping_.push_back(key);
    }

    // With two triggers the older one is named the trigger; both sides hear of the other either way.
    const auto orderOf = [](const Collider& collider) { return static_cast<const Component&>(collider).serial_; };
    Collider* trigger = &a;
    Collider* other = &b;
    if (!a.isTrigger || (b.isTrigger && orderOf(b) < orderOf(a))) {
        std::swap(trigger, other);
    }
    entries_.push_back(
        {trigger, other, trigger->LifeView(), other->LifeView(), first, orderOf(*trigger), orderOf(*other)});
}

void Physics::Deliver(const Entry& entry) {
    if (!Usable(entry.trigger, entry.triggerLife) || !Usable(entry.other, entry.otherLife)) {
        return;
    }
    DeliverTo(entry.trigger->Object(), *entry.other, entry.otherLife);
    // A notification may have torn a whole scene down at once; then neither collider is there to name.
    if (entry.triggerLife.Expired() || entry.otherLife.Expired()) {
        return;
    }
    DeliverTo(entry.other->Object(), *entry.trigger, entry.triggerLife);
}

void Physics::DeliverTo(SceneObject& target, Collider& argument, const LifetimeView& argumentLife) {
    // Components added by a notification did not see the entry happen; destroyed or disabled ones get nothing.
    // The receivers are listed in storage kept from call to call; a delivery set off by a delivery (a nested
    // step) lists its own past the end of the outer one's, so neither disturbs the other.
    const std::size_t first = receivers_.size();
    for (const auto& component : target.Components()) {
        receivers_.push_back({component.get(), component->LifeView()});
    }
    const std::size_t end = receivers_.size();
    for (std::size_t i = first; i < end; ++i) {
        if (argumentLife.Expired()) {
            break;
        }
        Component* component = receivers_[i].component;
        if (receivers_[i].life.Alive() && component->IsCreated() && component->IsActiveAndEnabled()) {
            component->OnTriggerEntered(argument);
        }
    }
    receivers_.resize(first);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance) const {
    const Vector3 direction = ray.direction.Normalized();
    if (direction == Vector3::Zero() || !(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    std::optional<RaycastHit> nearest;
    std::uint64_t nearestOrder = 0;
    for (Collider* collider : colliders_) {
        if (!collider->IsActiveAndEnabled()) {
            continue;
        }
        float distance = 0.0f;
        if (!RayEnters(ray.origin, direction, collider->WorldShape(), distance) || distance > maxDistance) {
            continue;
        }
        const std::uint64_t order = static_cast<const Component&>(*collider).serial_;
        if (!nearest || distance < nearest->distance || (distance == nearest->distance && order < nearestOrder)) {
            nearest = RaycastHit{collider, ray.origin + direction * distance, distance};
            nearestOrder = order;
        }
    }
    return nearest;
}

}  // namespace corvalen::platform

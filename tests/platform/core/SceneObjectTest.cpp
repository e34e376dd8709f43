// The object hierarchy: world placement, re-parenting that keeps it, sibling order and lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "support/EngineFixture.h"
#include "support/ExpectNear.h"

namespace corvalen::testing {
namespace {

using platform::Quaternion;
using platform::SceneObject;
using platform::Vector3;

// Builds small object trees in an engine and checks how local placement, world placement, parent
// links and the active flag follow from one another. Expected world values are either worked out
// by hand and compared through ExpectNear, or recomputed by walking up the parents and compared
// exactly. The exact comparisons hold only while the test composes values in the same order as the
// engine. Several tests change an ancestor and then read a descendant, which is where a value kept
// from before the change would show.
class SceneObjectTest : public EngineFixture {};

TEST_F(SceneObjectTest, WorldPlacementComesFromTheParents) {
    SceneObject& train = engine.CreateObject("Train");
    train.SetLocalPosition({10, 0, 0});
    train.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    train.SetLocalScale({2, 2, 2});
    SceneObject& wagon = engine.CreateObject("Wagon", &train);
    wagon.SetLocalPosition({0, 0, 1});
    ExpectNear(wagon.Position(), {12, 0, 0});  // forward of a train turned right is +x, scaled by 2
    ExpectNear(wagon.LossyScale(), {2, 2, 2});
    ExpectNear(wagon.Forward(), {1, 0, 0});

    // The world offset from the train is {0, 5, 0}. A turn about y leaves it alone and the train's
    // scale of 2 halves it, giving the local 2.5.
    wagon.SetPosition({10, 5, 0});
    ExpectNear(wagon.LocalPosition(), {0, 2.5f, 0});
}

TEST_F(SceneObjectTest, ReparentingKeepsTheWorldPlacementUnlessToldOtherwise) {
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.SetLocalPosition({100, 200, 0});
    canvas.SetLocalScale({0.5f, 0.5f, 0.5f});
    SceneObject& label = engine.CreateObject("Label");
    label.SetLocalPosition({150, 260, 0});
    label.SetLocalScale({1, 1, 1});

    // Keeping the world placement means solving for the local one: (150 - 100) / 0.5 = 100 and
    // (260 - 200) / 0.5 = 120.
    label.SetParent(&canvas);
    ExpectNear(label.Position(), {150, 260, 0});
    ExpectNear(label.LossyScale(), {1, 1, 1});
    ExpectNear(label.LocalPosition(), {100, 120, 0});
    EXPECT_EQ(label.Parent(), &canvas);

    SceneObject& pool = engine.CreateObject("Pool");
    // With false the local numbers are carried over as they are, and the world placement follows
    // from the new parent.
    label.SetParent(&pool, false);
    ExpectNear(label.LocalPosition(), {100, 120, 0});
    EXPECT_EQ(canvas.ChildCount(), 0u);

    // A cycle is refused.
    pool.SetParent(&label);
    // The label is already under the pool, so the request would have closed a loop; the pool stays
    // a root.
    EXPECT_EQ(pool.Parent(), nullptr);
}

TEST_F(SceneObjectTest, SiblingOrderAndPathLookup) {
    SceneObject& root = engine.CreateObject("Root");
    SceneObject& a = engine.CreateObject("a", &root);
    SceneObject& b = engine.CreateObject("b", &root);
    SceneObject& c = engine.CreateObject("c", &root);
    engine.CreateObject("deep", &b);
    // The order goes from a, b, c to c, a, b.
    c.SetAsFirstSibling();
    EXPECT_EQ(root.Child(0), &c);
    EXPECT_EQ(root.Child(1), &a);
    EXPECT_EQ(a.SiblingIndex(), 1);
    // An index past the end is clamped to the last place, giving c, b, a.
    a.SetSiblingIndex(99);
    EXPECT_EQ(root.Child(2), &a);
    EXPECT_EQ(root.Child(3), nullptr);
    // A path starts at the children of the object asked, with a slash for each level down.
    EXPECT_EQ(root.Find("b/deep")->Name(), "deep");
    EXPECT_EQ(root.Find("b/none"), nullptr);
}

TEST_F(SceneObjectTest, KeptWorldMatricesFollowEveryChangeAboveThem) {
    // A chain of three under a root, and a second root to move the middle one under; after every change each
    // object's world matrix and its inverse, its world position, rotation and scale must be exactly what the
    // chain of local placements makes now, and the placement stamp must have moved on for exactly the objects
    // the change moved.
    SceneObject& root = engine.CreateObject("Root");
    SceneObject& other = engine.CreateObject("Other");
    SceneObject& middle = engine.CreateObject("Middle", &root);
    SceneObject& leaf = engine.CreateObject("Leaf", &middle);
    other.SetPosition({-4, 1, 2});
    const std::vector<SceneObject*> all = {&root, &other, &middle, &leaf};
    // Exact, element by element: a rounding difference fails, and so does a NaN, which equals
    // nothing.
    const auto Same = [](const platform::Matrix4x4& a, const platform::Matrix4x4& b) {
        for (int i = 0; i < 16; ++i) {
            if (!(a.m[i] == b.m[i])) {
                return false;
            }
        }
        return true;
    };
    // Made from scratch the way the engine composes them: from the parent's world placement and the local one.
    std::function<platform::Matrix4x4(const SceneObject&)> fresh = [&fresh](const SceneObject& object) {
        const platform::Matrix4x4 local =
            platform::Matrix4x4::TRS(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
        // The parent's whole product comes first, so the leaf is (root * middle) * leaf.
        // Floating-point products depend on their grouping, and another grouping could miss the
        // exact match.
        return object.Parent() != nullptr ? fresh(*object.Parent()) * local : local;
    };
    // Rotation is composed from the local rotations alone, not taken back out of a matrix. The
    // function refers to itself by reference to recurse, so it must not outlive this scope.
    std::function<Quaternion(const SceneObject&)> freshRotation = [&freshRotation](const SceneObject& object) {
        return object.Parent() != nullptr ? freshRotation(*object.Parent()) * object.LocalRotation()
                                          : object.LocalRotation();
    };
    // World scale is the product of the local scales axis by axis, with rotation left out.
    std::function<Vector3(const SceneObject&)> freshScale = [&freshScale](const SceneObject& object) {
        return object.Parent() != nullptr ? Vector3::Scale(freshScale(*object.Parent()), object.LocalScale())
                                          : object.LocalScale();
    };
    // A child's position is its local one put through the parent's matrix; a root's is its local
    // position untouched.
    const auto freshPosition = [&fresh](const SceneObject& object) {
        return object.Parent() != nullptr ? fresh(*object.Parent()).MultiplyPoint3x4(object.LocalPosition())
                                          : object.LocalPosition();
    };
    struct Change {
        const char* name;
        std::function<void()> apply;
        // The objects whose stamp must change; those not listed must keep theirs.
        std::vector<const SceneObject*> moved;
    };
    // The changes build on each other, so their order matters: moving the other root carries the
    // middle and the leaf only because the entry before put them under it. A new parent counts as
    // a move even when the world placement is kept.
    const Change changes[] = {
        {"root moved",
         [&] {
             root.SetLocalPosition({1, 2, 3});
         },
         {&root, &middle, &leaf}},
        {"root turned", [&] { root.SetLocalRotation(Quaternion::Euler(0, 30, 0)); }, {&root, &middle, &leaf}},
        {"root scaled",
         [&] {
             root.SetLocalScale({2, 2, 2});
         },
         {&root, &middle, &leaf}},
        {"middle placed in world",
         [&] {
             middle.SetPosition({5, 0, 0});
         },
         {&middle, &leaf}},
        {"middle turned in world", [&] { middle.SetRotation(Quaternion::Euler(10, 0, 0)); }, {&middle, &leaf}},
        {"leaf turned by angles",
         [&] {
             leaf.SetLocalEulerAngles({0, 0, 45});
         },
         {&leaf}},
        {"middle moved under the other root", [&] { middle.SetParent(&other); }, {&middle, &leaf}},
        {"the other root moved",
         [&] {
             other.SetPosition({0, 7, 0});
         },
         {&other, &middle, &leaf}},
        {"middle moved to the top, keeping its local placement",
         [&] { middle.SetParent(nullptr, false); },
         {&middle, &leaf}},
        {"leaf moved",
         [&] {
             leaf.SetLocalPosition({0, 1, 0});
         },
         {&leaf}},
    };
    for (const Change& change : changes) {
        std::vector<std::uint64_t> stamps;
        for (const SceneObject* object : all) {
            // Taken afresh in each round, after the reads of the round before, and in the order of
            // the list of all objects so the indices match.
            stamps.push_back(object->PlacementStamp());
        }
        change.apply();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const SceneObject* object = all[i];
            const platform::Matrix4x4 expected = fresh(*object);
            EXPECT_TRUE(Same(object->LocalToWorld(), expected)) << change.name << ": " << object->Name();
            EXPECT_TRUE(Same(object->WorldToLocal(), expected.Inverse())) << change.name << ": " << object->Name();
            EXPECT_EQ(object->Position(), freshPosition(*object)) << change.name << ": " << object->Name();
            EXPECT_EQ(object->Rotation(), freshRotation(*object)) << change.name << ": " << object->Name();
            EXPECT_EQ(object->LossyScale(), freshScale(*object)) << change.name << ": " << object->Name();
            const bool moved = std::find(change.moved.begin(), change.moved.end(), object) != change.moved.end();
            // Checked both ways: a stale stamp on a moved object fails, and so does a new stamp on
            // one that stayed. How far a stamp advances is not assumed.
            EXPECT_EQ(object->PlacementStamp() != stamps[i], moved) << change.name << ": " << object->Name();
        }
    }
}

TEST_F(SceneObjectTest, PlacingInWorldUsesTheParentsAsTheyAreNow) {
    // A follower under a train under a world: each time something above it turns, the local rotation a world
    // rotation gives (and the one a move under the train keeps) is made from the parents' rotation of that moment.
    SceneObject& world = engine.CreateObject("World");
    SceneObject& train = engine.CreateObject("Train", &world);
    SceneObject& car = engine.CreateObject("Car", &train);
    SceneObject& loose = engine.CreateObject("Loose");
    const Quaternion heading = Quaternion::Euler(5, 70, -3);
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // These add up as well: from the fifth entry on, the train hangs under the loose root. The
    // first entry changes nothing and gives the plain case.
    const Change changes[] = {
        {"as built", [] {}},
        {"the world turned", [&] { world.SetLocalRotation(Quaternion::Euler(0, 30, 0)); }},
        {"the train turned", [&] { train.SetLocalRotation(Quaternion::Euler(10, 0, 20)); }},
        {"the train turned in world", [&] { train.SetRotation(Quaternion::Euler(0, -45, 0)); }},
        {"the train moved under the loose root", [&] { train.SetParent(&loose); }},
        {"the loose root turned", [&] { loose.SetLocalRotation(Quaternion::Euler(90, 0, 0)); }},
    };
    for (const Change& change : changes) {
        change.apply();
        car.SetRotation(heading);
        // The train has a parent in every round, either the world or the loose root, so this needs
        // no null check.
        const Quaternion above = train.Parent()->Rotation() * train.LocalRotation();
        // The local rotation must undo everything above it: above * (inverse of above * heading)
        // gives the heading back.
        EXPECT_EQ(car.LocalRotation(), above.Inverse() * heading) << change.name;
        // Out to the top and back under the train, keeping the world rotation.
        car.SetParent(nullptr);
        // At the top the local rotation is the world rotation. It is read back rather than taken
        // to be the heading, since the trip through the parents may have rounded it.
        const Quaternion inWorld = car.LocalRotation();
        // This also puts the car back where the next round expects it.
        car.SetParent(&train);
        EXPECT_EQ(car.LocalRotation(), above.Inverse() * inWorld) << change.name;
    }
}

TEST_F(SceneObjectTest, ActiveInHierarchyNeedsEveryAncestor) {
    SceneObject& parent = engine.CreateObject("Parent");
    SceneObject& child = engine.CreateObject("Child", &parent);
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    SceneObject& late = engine.CreateObject("Late", &parent);
    EXPECT_FALSE(late.ActiveInHierarchy());
    // Its own flag was never cleared, only its parent's, so leaving the parent is enough to make
    // it active.
    late.SetParent(nullptr);
    EXPECT_TRUE(late.ActiveInHierarchy());
    EXPECT_EQ(engine.FindObject("Child"), nullptr);  // only active objects are found by name
    parent.SetActive(true);
    // The child's own flag outlived the parent's inactive spell, so nothing has to be set on the
    // child.
    EXPECT_EQ(engine.FindObject("Child"), &child);
}

}  // namespace
}  // namespace corvalen::testing

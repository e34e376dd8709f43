// Floating income labels and the object pools.
#include <gtest/gtest.h>

#include "platform/core/Templates.h"
#include "platform/ui/TextLabel.h"
#include "support/EngineFixture.h"
#include "train/Label.h"
#include "train/ObjectPooling.h"
#include "train/PoolManager.h"
#include "train/PoolObject.h"
#include "train/PoolSetup.h"

namespace corvalen::testing {
namespace {

using platform::Color;
using platform::Engine;
using platform::SceneObject;
using platform::Templates;
using platform::Vector3;

// Exercises the object pools and the floating label against two small templates made in code,
// without loading a scene. The pool test lets a PoolSetup build its rows after a delay and then
// draws objects by name. The label tests call PoolManager::Initialize directly, because a finished
// label looks for the pool root to park under, and they follow one label through growing, fading
// and parking, with and without that root.
class PoolsAndLabelsTest : public EngineFixture {
protected:
    PoolsAndLabelsTest() {
        Templates::Of(engine).Register("coin", [](Engine& e, SceneObject* parent) -> SceneObject& {
            SceneObject& coin = e.CreateObject("coin", parent);
            coin.AddComponent<PoolObject>();
            return coin;
        });
        Templates::Of(engine).Register("label", [](Engine& e, SceneObject* parent) -> SceneObject& {
            SceneObject& root = e.CreateObject("label", parent);
            auto& label = root.AddComponent<Label>();
            label._selfText = &root.AddComponent<platform::TextLabel>();
            return root;
        });
    }

    // Makes the inactive object whose PoolObject a pool row copies from. The name must be of a
    // template that adds a PoolObject: "coin" does, "label" does not, and there the lookup would
    // have nothing to return.
    PoolObject& Sample(const char* name = "coin") {
        SceneObject* object = Templates::Of(engine).Instantiate(name);
        object->SetActive(false);
        return *object->GetComponent<PoolObject>();
    }
};

TEST_F(PoolsAndLabelsTest, PoolsAreBuiltTwoSecondsInAndGrowOnDemand) {
    PoolObject& coin = Sample();
    auto& setup = engine.CreateObject("Pools").AddComponent<PoolSetup>();
    // Two rows share the name "coin" so that the test can tell which of them serves a request; the
    // third has a name but no template.
    setup.pools = {PoolPart{"coin", &coin, 3, nullptr}, PoolPart{"coin", &coin, 1, nullptr},
                   PoolPart{"empty", nullptr, 5, nullptr}};
    // The two waits, 1.9 s and then 0.2 s, fall on either side of the two-second mark.
    StepSeconds(1.9);
    EXPECT_EQ(PoolManager::Root(), nullptr);
    EXPECT_EQ(PoolManager::GetObject("coin"), nullptr);  // not built yet
    StepSeconds(0.2);
    SceneObject* root = PoolManager::Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Pool");
    ASSERT_EQ(root->ChildCount(), 4u);  // three for the first row, one for the second
    for (SceneObject* copy : root->Children()) {
        EXPECT_EQ(copy->Name(), "coin");
        EXPECT_FALSE(copy->ActiveSelf());
    }
    EXPECT_EQ(PoolManager::pools[2].ferula, nullptr);  // a row without a template is skipped
    EXPECT_EQ(PoolManager::GetObject("empty"), nullptr);
    EXPECT_EQ(PoolManager::GetObject("nothing"), nullptr);

    // Requests go to the first row of that name: its three copies, then a fourth, new one.
    std::vector<SceneObject*> taken;
    // Passes 0 to 2 use up the first row's copies. Pass 3 finds none free there and adds a fourth,
    // although the second row still holds an unused "coin".
    for (int i = 0; i < 4; ++i) {
        taken.push_back(PoolManager::GetObject("coin", Vector3{1, 2, 3}, platform::Quaternion::Identity()));
        ASSERT_NE(taken.back(), nullptr);
        EXPECT_TRUE(taken.back()->ActiveSelf());
    }
    EXPECT_EQ(taken[0], root->Child(0));
    EXPECT_EQ(taken[2], root->Child(2));
    EXPECT_EQ(PoolManager::pools[0].ferula->Objects().size(), 4u);
    EXPECT_EQ(taken[3]->Position(), (Vector3{1, 2, 3}));
    // Deactivating returns an object to its pool.
    taken[1]->SetActive(false);
    // The other three objects of the first row are still active, so taken[1] is the one free copy
    // and no fifth is made.
    EXPECT_EQ(PoolManager::GetObject("coin"), taken[1]);
}

TEST_F(PoolsAndLabelsTest, ALabelGrowsFadesAndParksItselfThenStartsOverWhenReused) {
    // Even an empty list of rows creates the pool root, which the label is parked under later.
    PoolManager::Initialize(engine, {});
    SceneObject& canvas = engine.CreateObject("Canvas");
    engine.CreateObject("earlier", &canvas);
    SceneObject* label = Templates::Of(engine).Instantiate("label", &canvas);
    ASSERT_NE(label, nullptr);
    // Starting from zero makes the full scale checked below proof that the label grew.
    label->SetLocalScale(Vector3::Zero());
    auto& text = *label->GetComponent<platform::TextLabel>();
    EXPECT_EQ(text.color, (Color{1, 1, 1, 1}));

    Step();
    // The label was added after "earlier" and so began at index 1; its first frame moves it to the
    // front of the list.
    EXPECT_EQ(label->SiblingIndex(), 0);  // drawn beneath labels already shown
    StepSeconds(0.4);
    EXPECT_EQ(label->LocalScale(), Vector3::One());
    EXPECT_GT(text.color.a, 0.0f);
    StepSeconds(2.6);  // 3.0 s in
    EXPECT_EQ(text.color, (Color{1, 1, 1, 0}));
    EXPECT_FALSE(label->ActiveSelf());
    EXPECT_EQ(label->Parent(), PoolManager::Root());

    // Parking moved the label under the pool root, so it goes back to the canvas before it is
    // activated. The colour is checked with no frame in between: activation itself restores the
    // opacity.
    label->SetParent(&canvas);
    label->SetActive(true);
    EXPECT_EQ(text.color, (Color{1, 1, 1, 1}));
    StepSeconds(1.0);
    EXPECT_TRUE(label->ActiveSelf());
}

TEST_F(PoolsAndLabelsTest, WithoutAPoolRootALabelOnlyDeactivates) {
    // The root of an earlier scene has gone: the label must not be moved under a dead object.
    PoolManager::Initialize(engine, {});
    engine.Destroy(*PoolManager::Root());
    Step();
    EXPECT_EQ(PoolManager::Root(), nullptr);
    SceneObject& canvas = engine.CreateObject("Canvas");
    SceneObject* label = Templates::Of(engine).Instantiate("label", &canvas);
    StepSeconds(3.1);
    EXPECT_FALSE(label->ActiveSelf());
    EXPECT_EQ(label->Parent(), &canvas);
}

}  // namespace
}  // namespace corvalen::testing

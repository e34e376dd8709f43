// Named templates: unknown names, recipes whose fields are in place by the created calls, placement on
// instantiation, and copies of live objects that keep the source's name, placement and active flag.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "support/EngineFixture.h"
#include "support/LifecycleRecorder.h"
#include "support/ExpectNear.h"

namespace corvalen::testing {
namespace {

using platform::Engine;
using platform::Quaternion;
using platform::SceneObject;
using platform::Templates;
using platform::Vector3;

// Writes down what it sees when it is created.
class Probe : public platform::Component {
public:
    int value = 0;
    // Differs from the default value of 0, so a created call that never ran can be told from one
    // that saw an unset field.
    int valueAtCreation = -1;
    Vector3 positionAtCreation;
    // Counted rather than flagged, so that a second created call would show.
    int createdCalls = 0;

protected:
    void OnCreated() override {
        ++createdCalls;
        // Copied at this moment: a later write to the value leaves the record as it was.
        valueAtCreation = value;
        positionAtCreation = Object().Position();
    }
};

class TemplateTest : public EngineFixture {
protected:
    // The registry belongs to the engine and is only referred to here. The engine is in the base
    // class, so it exists before this reference is bound.
    TemplateTest() : templates(Templates::Of(engine)) {
        // A label with a text child, its probe's field set after the component was added.
        templates.Register("label_Qel", [](Engine& e, SceneObject* parent) -> SceneObject& {
            SceneObject& root = e.CreateObject("label_Qel", parent);
            root.SetLocalScale({1, 1, 1});
            Probe& probe = root.AddComponent<Probe>();
            e.CreateObject("Text", &root).AddComponent<Probe>().value = 3;
            // Set last, after the child is complete. A created call made as soon as the component
            // was added would see 0, so seeing 42 proves that the calls wait for the whole recipe.
            probe.value = 42;
            return root;
        });
    }

    Templates& templates;
};

TEST_F(TemplateTest, UnknownNamesGiveNothingQuietly) {
    platform::Log::ClearCapture();
    EXPECT_FALSE(templates.Has("DisablingObjectVFX"));
    EXPECT_EQ(templates.Instantiate("DisablingObjectVFX"), nullptr);
    EXPECT_EQ(templates.Instantiate("DisablingObjectVFX", {1, 2, 3}, Quaternion::Identity()), nullptr);
    // An unknown name is an ordinary answer here, unlike a refused copy, which logs a line.
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(engine.ObjectCount(), 0u);

    // One registry per engine.
    EXPECT_EQ(&Templates::Of(engine), &templates);
    // A second engine has its own registry, without the recipe registered in the constructor.
    Engine other;
    EXPECT_FALSE(Templates::Of(other).Has("label_Qel"));
}

TEST_F(TemplateTest, RecipeFieldsAreInPlaceWhenTheCreatedCallsRun) {
    SceneObject& canvas = engine.CreateObject("Canvas");
    SceneObject* label = templates.Instantiate("label_Qel", &canvas);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent(), &canvas);
    EXPECT_EQ(Templates::MadeFrom(*label), "label_Qel");
    // An object made directly by the engine gives an empty name, not an error.
    EXPECT_EQ(Templates::MadeFrom(canvas), "");
    const Probe* probe = label->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->createdCalls, 1);
    EXPECT_EQ(probe->valueAtCreation, 42);
    // The wait covers the whole tree: the child's field was also set after its component was
    // added.
    EXPECT_EQ(label->Find("Text")->GetComponent<Probe>()->valueAtCreation, 3);

    // Each instantiation is a tree of its own.
    SceneObject* second = templates.Instantiate("label_Qel");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, label);
    EXPECT_EQ(second->Parent(), nullptr);
    EXPECT_EQ(second->ChildCount(), 1u);
}

TEST_F(TemplateTest, InstantiatingAtAWorldPlacementPlacesTheRootBeforeItIsCreated) {
    SceneObject& holder = engine.CreateObject("Effects");
    holder.SetLocalPosition({10, 0, 0});
    holder.SetLocalScale({2, 2, 2});
    const Quaternion turn = Quaternion::Euler(0, 90, 0);
    // The placement is in world terms even with a parent given: under a holder at x = 10 with a
    // scale of 2, the root's local position has to become {-3, 2.5, 3}.
    SceneObject* effect = templates.Instantiate("label_Qel", {4, 5, 6}, turn, &holder);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Parent(), &holder);
    ExpectNear(effect->Position(), {4, 5, 6});
    EXPECT_NEAR(Quaternion::Angle(effect->Rotation(), turn), 0.0f, 1e-2f);
    // The created call itself already saw the final world position, so a component may read its
    // placement there.
    ExpectNear(effect->GetComponent<Probe>()->positionAtCreation, {4, 5, 6});
}

TEST_F(TemplateTest, ARecipeThatIgnoresItsParentStillEndsUpUnderIt) {
    templates.Register("Stray", [](Engine& e, SceneObject*) -> SceneObject& {
        SceneObject& root = e.CreateObject("Stray");
        root.SetLocalPosition({1, 0, 0});
        return root;
    });
    SceneObject& parent = engine.CreateObject("Parent");
    parent.SetLocalPosition({0, 5, 0});
    SceneObject* stray = templates.Instantiate("Stray", &parent);
    ASSERT_NE(stray, nullptr);
    EXPECT_EQ(stray->Parent(), &parent);
    // The root is moved under the parent with its local position kept, which puts it at {1, 5, 0}
    // in the world. Keeping the world position instead would have made the local one {1, -5, 0}.
    EXPECT_EQ(stray->LocalPosition(), (Vector3{1, 0, 0}));

    // Registering a name again replaces its recipe.
    templates.Register("Stray", [](Engine& e, SceneObject* p) -> SceneObject& { return e.CreateObject("Other", p); });
    // The name read here is the one the new recipe gives its object, not the template's.
    EXPECT_EQ(templates.Instantiate("Stray")->Name(), "Other");
}

TEST_F(TemplateTest, ACopyKeepsItsLiveSourcesNamePlacementAndActiveFlag) {
    SceneObject& pool = engine.CreateObject("Pool");
    SceneObject* source = templates.Instantiate("label_Qel");
    ASSERT_NE(source, nullptr);
    source->SetName("FareLabel");
    source->SetTag("Label");
    source->SetLocalPosition({7, 8, 9});
    source->SetLocalRotation(Quaternion::Euler(0, 0, 30));
    source->SetLocalScale({0.5f, 0.5f, 0.5f});
    source->GetComponent<Probe>()->value = 1000;  // gathered state, not the recipe's

    struct Case {
        bool active;
    };
    // Both rounds copy the same source, and only its active flag differs between them.
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.active);
        source->SetActive(c.active);
        SceneObject* copy = templates.Copy(*source, &pool);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Name(), "FareLabel");
        EXPECT_EQ(copy->Tag(), "Label");
        EXPECT_EQ(copy->Parent(), &pool);
        EXPECT_EQ(copy->LocalPosition(), source->LocalPosition());
        EXPECT_EQ(copy->LocalRotation(), source->LocalRotation());
        EXPECT_EQ(copy->LocalScale(), source->LocalScale());
        EXPECT_EQ(copy->ActiveSelf(), c.active);
        EXPECT_EQ(copy->ChildCount(), 1u);
        // The copy carries its template's name too, which is what lets it be copied in turn.
        EXPECT_EQ(Templates::MadeFrom(*copy), "label_Qel");

        // The copy's fields are the recipe's; an inactive copy wakes nothing until it is activated.
        Probe* probe = copy->GetComponent<Probe>();
        // The recipe is run again for a copy, so the 1000 written into the source does not come
        // along.
        EXPECT_EQ(probe->value, 42);
        EXPECT_EQ(probe->createdCalls, c.active ? 1 : 0);
        // For the active copy this changes nothing and the count stays at 1; for the inactive one
        // it brings the created call that was held back.
        copy->SetActive(true);
        EXPECT_EQ(probe->createdCalls, 1);

        // A copy of a copy works just the same.
        SceneObject* again = templates.Copy(*copy);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->Name(), "FareLabel");
        EXPECT_EQ(again->Parent(), nullptr);
    }
}

TEST_F(TemplateTest, OnlyObjectsMadeFromARegisteredTemplateCanBeCopied) {
    SceneObject& plain = engine.CreateObject("Plain");
    platform::Log::ClearCapture();
    EXPECT_EQ(templates.Copy(plain), nullptr);
    // Exactly one line, and it names the object that could not be copied.
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find("Plain"), std::string::npos);

    // A child of a template's tree is not itself made from a template.
    SceneObject* label = templates.Instantiate("label_Qel");
    const std::size_t objects = engine.ObjectCount();
    platform::Log::ClearCapture();
    EXPECT_EQ(templates.Copy(*label->Find("Text")), nullptr);
    EXPECT_EQ(LogLines().size(), 1u);
    // The refusal comes without leaving any partly built object behind in the engine.
    EXPECT_EQ(engine.ObjectCount(), objects);

    // Nameless or empty recipes are refused.
    platform::Log::ClearCapture();
    templates.Register("", [](Engine& e, SceneObject* p) -> SceneObject& { return e.CreateObject("x", p); });
    templates.Register("Empty", nullptr);
    EXPECT_FALSE(templates.Has(""));
    EXPECT_FALSE(templates.Has("Empty"));
    // One line for each refused registration.
    EXPECT_EQ(LogLines().size(), 2u);
}

TEST_F(TemplateTest, InstantiatingInsideABuildWaitsForThatBuildToEnd) {
    SceneObject* label = nullptr;
    // Created calls are held until the outermost build ends, so the instantiation inside does not
    // release them by itself.
    platform::Build(engine, [&] {
        label = templates.Instantiate("label_Qel");
        EXPECT_EQ(label->GetComponent<Probe>()->createdCalls, 0);
        // Written over the recipe's 42 while the created call is still waiting, so that call sees
        // 7.
        label->GetComponent<Probe>()->value = 7;
    });
    EXPECT_EQ(label->GetComponent<Probe>()->valueAtCreation, 7);

    // A created call that spawns a copy, as a scene component might when its scene is built.
    SceneObject* spawned = nullptr;
    platform::Build(engine, [&] {
        auto& spawner = engine.CreateObject("Spawner").AddComponent<LifecycleRecorder>("spawner", journal);
        // The hook is set after the component was added and is still in time, because the created
        // call waits for the build. Had it run at once, nothing would have been spawned.
        spawner.onCreated = [&] { spawned = templates.Instantiate("label_Qel"); };
    });
    ASSERT_NE(spawned, nullptr);
    // The spawned object's own created call has also run by the time the build returns, with its
    // recipe's field in place.
    EXPECT_EQ(spawned->GetComponent<Probe>()->valueAtCreation, 42);
}

}  // namespace
}  // namespace corvalen::testing

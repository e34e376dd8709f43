// Destruction callbacks that create, add to or move objects of the tree being destroyed: at the end of a
// frame, in a scene's teardown and in the engine's, every object ends fully alive or fully destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace corvalen::testing {
namespace {

using platform::Engine;
using platform::SceneObject;

// Writes "label:call" for each lifecycle call, then runs the hook of that call if one is set. When freed it
// writes the parent its object still names: if that parent went first, the sanitizer sees the stale pointer.
class TreeProbe : public platform::Component {
public:
    TreeProbe(std::string label, std::vector<std::string>& journal) : label_(std::move(label)), journal_(journal) {}
    ~TreeProbe() override {
        const SceneObject* parent = Object().Parent();
        journal_.push_back(label_ + ":freed under " + (parent != nullptr ? parent->Name() : std::string("-")));
    }

    std::function<void()> onDisabled;
    std::function<void()> onDestroyed;

protected:
    void OnCreated() override { Write("created"); }
    void OnEnabled() override { Write("enabled"); }
    void OnFirstFrame() override { Write("first"); }
    void OnFrame() override { Write("frame"); }
    void OnDisabled() override {
        Write("disabled");
        if (onDisabled) {
            onDisabled();
        }
    }
    void OnDestroyed() override {
        Write("destroyed");
        if (onDestroyed) {
            onDestroyed();
        }
    }

private:
    void Write(const char* call) { journal_.push_back(label_ + ":" + call); }

    std::string label_;
    std::vector<std::string>& journal_;
};

// The three ways a tree is destroyed.
enum class Ending { EndOfFrame, SceneTeardown, EngineTeardown };

const char* NameOf(Ending ending) {
    switch (ending) {
        case Ending::EndOfFrame: return "EndOfFrame";
        case Ending::SceneTeardown: return "SceneTeardown";
        case Ending::EngineTeardown: return "EngineTeardown";
    }
    return "?";
}

class EngineDestructionTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr int DoomedScene = 1;
    static constexpr int LastingScene = 0;

    // Declared before the engine: the probes still write into it while the engine tears down.
    std::vector<std::string> journal;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();

    SceneObject& Root(const std::string& name, int scene) {
        engine->SetActiveScene(scene);
        SceneObject& object = engine->CreateObject(name);
        engine->SetActiveScene(LastingScene);
        return object;
    }
    // Through the parent's engine: hooks run during the engine's teardown, when the pointer is already reset.
    SceneObject& Child(const std::string& name, SceneObject& parent) {
        return parent.GetEngine().CreateObject(name, &parent);
    }
    TreeProbe& Probe(SceneObject& object, const std::string& label) {
        return object.AddComponent<TreeProbe>(label, journal);
    }

    // One frame so every probe is past its first frame, then a clean journal.
    void Settle() {
        engine->Step(Frame);
        journal.clear();
    }

    // Destroys the doomed tree the given way; meanwhile runs between the request and the end of the frame.
    void End(Ending ending, SceneObject& doomedRoot, const std::function<void()>& meanwhile = {}) {
        switch (ending) {
            case Ending::EndOfFrame:
                engine->Destroy(doomedRoot);
                if (meanwhile) {
                    meanwhile();
                }
                engine->Step(Frame);
                break;
            case Ending::SceneTeardown:
                engine->DestroySceneObjects(DoomedScene);
                break;
            case Ending::EngineTeardown:
                engine.reset();
                break;
        }
    }

    // A move's case: its hooks set on the tree, every probe settled, then the doomed tree ended the case's way with
    // the move's step between the request and the end of the frame. The object count before the ending.
    template <class Case, class Tree>
    std::size_t Play(const Case& c, Tree& tree, SceneObject& doomedRoot) {
        c.move->arrange(tree);
        Settle();
        const std::size_t before = engine->ObjectCount();
        End(c.ending, doomedRoot, [&] {
            if (c.move->meanwhile != nullptr) {
                c.move->meanwhile(tree);
            }
        });
        return before;
    }

    // The lifecycle calls one probe received, without its updates and its freeing.
    std::vector<std::string> Calls(const std::string& label) const {
        std::vector<std::string> found;
        for (const std::string& entry : journal) {
            if (entry.rfind(label + ":", 0) == 0 && entry != label + ":frame" &&
                entry.find(":freed") == std::string::npos) {
                found.push_back(entry);
            }
        }
        return found;
    }
    // Each freeing of one probe, with the parent its object still named.
    std::vector<std::string> Frees(const std::string& label) const {
        std::vector<std::string> found;
        for (const std::string& entry : journal) {
            if (entry.rfind(label + ":freed", 0) == 0) {
                found.push_back(entry);
            }
        }
        return found;
    }
    std::size_t Count(const std::string& entry) const {
        return static_cast<std::size_t>(std::count(journal.begin(), journal.end(), entry));
    }
    void ExpectDestroyedOnce(const std::string& label) {
        EXPECT_EQ(Calls(label), (std::vector<std::string>{label + ":disabled", label + ":destroyed"})) << label;
        EXPECT_EQ(Frees(label).size(), 1u) << label;
    }
};

// ---------------------------------------------------------------------------------------------------------
// Objects and components a destruction callback adds to the dying tree.

class BornDestroyedTest : public EngineDestructionTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(BornDestroyedTest, WhatACallbackAddsToTheDyingTreeGetsNoCallAndGoesWithIt) {
    SceneObject& a = Root("A", DoomedScene);
    SceneObject& b = Child("B", a);
    TreeProbe& aProbe = Probe(a, "a");
    TreeProbe& bProbe = Probe(b, "b");
    Probe(Root("Keeper", LastingScene), "keeper");
    // One made under a parent whose calls are still to come, one under a parent whose calls are over.
    aProbe.onDestroyed = [&] { Probe(Child("Late", b), "late"); };
    bProbe.onDisabled = [&] {
        Probe(Child("Later", a), "later");
        a.AddComponent<TreeProbe>("added", journal);
    };
    Settle();
    const std::size_t before = engine->ObjectCount();

    End(GetParam(), a);

    ExpectDestroyedOnce("a");
    ExpectDestroyedOnce("b");
    for (const char* label : {"late", "later", "added"}) {
        EXPECT_TRUE(Calls(label).empty()) << label;
    }
    // Children go before their parents, so no parent pointer is ever left stale.
    EXPECT_EQ(Frees("late"), (std::vector<std::string>{"late:freed under B"}));
    EXPECT_EQ(Frees("later"), (std::vector<std::string>{"later:freed under A"}));
    EXPECT_EQ(Frees("added"), (std::vector<std::string>{"added:freed under -"}));
    if (GetParam() == Ending::EngineTeardown) {
        ExpectDestroyedOnce("keeper");
        return;
    }
    EXPECT_EQ(engine->ObjectCount(), before - 2);
    journal.clear();
    engine->Step(Frame);
    EXPECT_EQ(journal, (std::vector<std::string>{"keeper:frame"}));
}

INSTANTIATE_TEST_SUITE_P(Endings, BornDestroyedTest,
                         ::testing::Values(Ending::EndOfFrame, Ending::SceneTeardown, Ending::EngineTeardown),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// ---------------------------------------------------------------------------------------------------------
// An object already marked destroyed, moved out of its dying tree.

// A > B > C die; P (with nothing under it) and W live on in the other scene.
struct MarkedTree {
    SceneObject& a;
    SceneObject& b;
    SceneObject& c;
    SceneObject& p;
    TreeProbe& aProbe;
    TreeProbe& bProbe;
    TreeProbe& cProbe;
    TreeProbe& wProbe;
};

struct MarkedMove {
    const char* name;
    // Sets the hooks that move the object; runs before the frame.
    void (*arrange)(MarkedTree&);
    // Run between the destruction request and the end of the frame (end-of-frame destruction only).
    void (*meanwhile)(MarkedTree&);
};

const MarkedMove markedMoves[] = {
    {"UnderALiveObjectBeforeItsTurn",
     [](MarkedTree& t) { t.aProbe.onDisabled = [&t] { t.b.SetParent(&t.p); }; }, nullptr},
    {"ToTheRootAfterItsParentsCalls",
     [](MarkedTree& t) { t.bProbe.onDestroyed = [&t] { t.c.SetParent(nullptr); }; }, nullptr},
    {"ByALiveComponentsCallback",
     [](MarkedTree& t) {
         t.aProbe.onDestroyed = [&t] { t.wProbe.SetEnabled(false); };
         t.wProbe.onDisabled = [&t] { t.b.SetParent(&t.p); };
     },
     nullptr},
    {"UnderALiveObjectDuringTheFrame", [](MarkedTree&) {}, [](MarkedTree& t) { t.b.SetParent(&t.p); }},
};

// Every move with every ending it applies to: a move with a step between the request and the end of the frame
// only ends at the end of the frame.
template <class Move>
struct MoveCase {
    Ending ending;
    const Move* move;
};

template <class Move, std::size_t N>
std::vector<MoveCase<Move>> CasesOf(const Move (&moves)[N]) {
    std::vector<MoveCase<Move>> cases;
    for (const Move& move : moves) {
        for (Ending ending : {Ending::EndOfFrame, Ending::SceneTeardown, Ending::EngineTeardown}) {
            if (move.meanwhile == nullptr || ending == Ending::EndOfFrame) {
                cases.push_back({ending, &move});
            }
        }
    }
    return cases;
}

template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.move->name) + "_" + NameOf(info.param.ending);
}

using MarkedCase = MoveCase<MarkedMove>;

class MovedWhileDestroyedTest : public EngineDestructionTest, public ::testing::WithParamInterface<MarkedCase> {};

TEST_P(MovedWhileDestroyedTest, StillGetsItsCallsOnceAndLeavesItsNewParent) {
    SceneObject& a = Root("A", DoomedScene);
    SceneObject& b = Child("B", a);
    SceneObject& c = Child("C", b);
    SceneObject& p = Root("P", LastingScene);
    SceneObject& w = Root("W", LastingScene);
    MarkedTree tree{a, b, c, p, Probe(a, "a"), Probe(b, "b"), Probe(c, "c"), Probe(w, "w")};
    Probe(p, "p");
    const std::size_t before = Play(GetParam(), tree, a);

    for (const char* label : {"a", "b", "c"}) {
        ExpectDestroyedOnce(label);
    }
    if (GetParam().ending == Ending::EngineTeardown) {
        ExpectDestroyedOnce("p");
        return;
    }
    EXPECT_EQ(engine->ObjectCount(), before - 3);
    EXPECT_EQ(p.ChildCount(), 0u);
    EXPECT_EQ(engine->RootObjects(), (std::vector<SceneObject*>{&p, &w}));
    journal.clear();
    engine->Step(Frame);
    EXPECT_EQ(Count("p:frame"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Moves, MovedWhileDestroyedTest, ::testing::ValuesIn(CasesOf(markedMoves)),
                         CaseName<MarkedCase>);

// ---------------------------------------------------------------------------------------------------------
// A live object moved into the dying tree: it goes if it is still there when the destruction reaches it.

// A > B die; P > L live on in the other scene.
struct LiveTree {
    SceneObject& b;
    SceneObject& p;
    SceneObject& l;
    TreeProbe& aProbe;
    TreeProbe& bProbe;
};

struct LiveMove {
    const char* name;
    void (*arrange)(LiveTree&);
    void (*meanwhile)(LiveTree&);
    bool survives;
};

const LiveMove liveMoves[] = {
    {"InAndOutByCallbacks",
     [](LiveTree& t) {
         t.aProbe.onDisabled = [&t] { t.l.SetParent(&t.b); };
         t.bProbe.onDisabled = [&t] { t.l.SetParent(&t.p); };
     },
     nullptr, true},
    {"InDuringTheFrameOutByACallback",
     [](LiveTree& t) { t.aProbe.onDisabled = [&t] { t.l.SetParent(&t.p); }; },
     [](LiveTree& t) { t.l.SetParent(&t.b); }, true},
    {"InByACallbackAndLeftThere", [](LiveTree& t) { t.aProbe.onDisabled = [&t] { t.l.SetParent(&t.b); }; },
     nullptr, false},
};

using LiveCase = MoveCase<LiveMove>;

class MovedWhileAliveTest : public EngineDestructionTest, public ::testing::WithParamInterface<LiveCase> {};

TEST_P(MovedWhileAliveTest, IsFullyAliveOrFullyDestroyed) {
    SceneObject& a = Root("A", DoomedScene);
    SceneObject& b = Child("B", a);
    SceneObject& p = Root("P", LastingScene);
    SceneObject& l = Child("L", p);
    LiveTree tree{b, p, l, Probe(a, "a"), Probe(b, "b")};
    Probe(p, "p");
    Probe(l, "l");
    const std::size_t before = Play(GetParam(), tree, a);

    ExpectDestroyedOnce("a");
    ExpectDestroyedOnce("b");
    if (GetParam().ending == Ending::EngineTeardown) {
        ExpectDestroyedOnce("l");
        ExpectDestroyedOnce("p");
        return;
    }
    if (!GetParam().move->survives) {
        ExpectDestroyedOnce("l");
        EXPECT_EQ(engine->ObjectCount(), before - 3);
        EXPECT_EQ(p.ChildCount(), 0u);
        return;
    }
    EXPECT_EQ(Count("l:disabled") + Count("l:destroyed"), 0u);
    EXPECT_TRUE(Frees("l").empty());
    EXPECT_EQ(engine->ObjectCount(), before - 2);
    EXPECT_FALSE(l.IsDestroyed());
    EXPECT_EQ(l.Parent(), &p);
    EXPECT_EQ(p.Children(), (std::vector<SceneObject*>{&l}));
    EXPECT_TRUE(l.ActiveInHierarchy());
    journal.clear();
    engine->Step(Frame);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:frame", "l:frame"}));
}

INSTANTIATE_TEST_SUITE_P(Moves, MovedWhileAliveTest, ::testing::ValuesIn(CasesOf(liveMoves)), CaseName<LiveCase>);

// ---------------------------------------------------------------------------------------------------------
// A scene torn down from inside a destruction callback, after an object of the dying tree was moved into it.

class NestedTeardownTest : public EngineDestructionTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(NestedTeardownTest, EveryObjectOfBothTreesGoesOnce) {
    constexpr int OtherScene = 2;
    SceneObject& a = Root("A", DoomedScene);
    SceneObject& b = Child("B", a);
    SceneObject& x = Root("X", OtherScene);
    Probe(Child("Y", x), "y");
    Probe(x, "x");
    TreeProbe& aProbe = Probe(a, "a");
    Probe(b, "b");
    Probe(Root("Keeper", LastingScene), "keeper");
    aProbe.onDisabled = [&] {
        b.SetParent(&x);
        a.GetEngine().DestroySceneObjects(OtherScene);
    };
    Settle();
    const std::size_t before = engine->ObjectCount();

    End(GetParam(), a);

    for (const char* label : {"a", "b", "x", "y"}) {
        ExpectDestroyedOnce(label);
    }
    if (GetParam() == Ending::EngineTeardown) {
        ExpectDestroyedOnce("keeper");
        return;
    }
    EXPECT_EQ(engine->ObjectCount(), before - 4);
    EXPECT_EQ(Count("keeper:disabled") + Count("keeper:destroyed"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Endings, NestedTeardownTest,
                         ::testing::Values(Ending::EndOfFrame, Ending::SceneTeardown, Ending::EngineTeardown),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
}  // namespace corvalen::testing

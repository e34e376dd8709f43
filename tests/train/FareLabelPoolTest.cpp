// The pool of fare labels: parked labels first, the pool's ready copies next, then new ones; a label still fading
// is never taken, and the room made for the most a world can show follows its laps.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/core/Templates.h"
#include "platform/ui/TextLabel.h"
#include "support/EngineFixture.h"
#include "train/FareLabelPool.h"
#include "train/FareLabelTemplate.h"
#include "train/PoolManager.h"
#include "train/PoolObject.h"

namespace corvalen::testing {
namespace {

using platform::SceneObject;
using platform::Templates;

class FareLabelPoolTest : public EngineFixture {
protected:
    FareLabelPoolTest() { FareLabelTemplate::Register(engine); }

    FareLabelPool& Pool() { return FareLabelPool::Of(engine); }

    // As a station shows a label: a taken one is shown again, a new one is shown as it is made.
    SceneObject* Show(const char* text) {
        const FareLabelPool::Taken taken = Pool().Take();
        if (taken.object == nullptr) {
            return nullptr;
        }
        EXPECT_NE(taken.text, nullptr);
        taken.text->SetText(text);
        if (taken.reused) {
            EXPECT_FALSE(taken.object->ActiveSelf()) << "a taken label is handed out parked";
            taken.object->SetActive(true);
        }
        return taken.object;
    }

    std::size_t LabelObjects() const {
        std::size_t made = 0;
        for (const SceneObject* root : engine.RootObjects()) {
            std::vector<const SceneObject*> stack{root};
            while (!stack.empty()) {
                const SceneObject* object = stack.back();
                stack.pop_back();
                made += Templates::MadeFrom(*object) == FareLabelTemplate::Name ? 1 : 0;
                stack.insert(stack.end(), object->Children().begin(), object->Children().end());
            }
        }
        return made;
    }
};

TEST_F(FareLabelPoolTest, AParkedLabelIsTakenBeforeANewOneIsMade) {
    SceneObject* first = Show("+$2");
    SceneObject* second = Show("+$2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    StepSeconds(3.1);  // both have faded and parked
    ASSERT_FALSE(first->ActiveSelf());
    ASSERT_FALSE(second->ActiveSelf());

    EXPECT_EQ(Show("+$4"), first);  // the longest parked goes first
    EXPECT_EQ(Show("+$4"), second);
    SceneObject* third = Show("+$4");
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(LabelObjects(), 3u);
    // A label taken again starts over: opaque, with its new text.
    const auto* text = first->GetComponent<platform::TextLabel>();
    EXPECT_EQ(text->Text(), "+$4");
    EXPECT_EQ(text->color.a, 1.0f);
    EXPECT_EQ(Pool().Size(), 3u);
}

TEST_F(FareLabelPoolTest, AShownLabelIsNeverTakenSoPastItsRoomThePoolGrowsAndEveryLabelFadesWhole) {
    Pool().Reserve(8);
    const std::size_t room = Pool().Room();
    std::vector<SceneObject*> shown;
    for (std::size_t i = 0; i < room + 10; ++i) {
        shown.push_back(Show("+$200"));
        Step();  // one a frame: all of them are still fading when the last comes
    }
    const std::set<SceneObject*> distinct(shown.begin(), shown.end());
    EXPECT_EQ(distinct.size(), shown.size());
    EXPECT_GE(Pool().Room(), shown.size());
    EXPECT_EQ(LabelObjects(), shown.size());
    for (SceneObject* label : shown) {
        ASSERT_TRUE(label->ActiveSelf());
    }

    // The first label, shown before the first frame, starts its fade in that frame and counts it over the 180
    // frames after it (3 s): it parks at the end of the 181st, and only then is it the next fare's.
    const int before = 180 - static_cast<int>(shown.size());
    StepFrames(before);
    EXPECT_TRUE(shown.front()->ActiveSelf());
    EXPECT_GT(shown.front()->GetComponent<platform::TextLabel>()->color.a, 0.0f);
    SceneObject* next = Show("+$200");
    EXPECT_EQ(std::count(shown.begin(), shown.end(), next), 0);
    Step();
    EXPECT_FALSE(shown.front()->ActiveSelf());
    EXPECT_EQ(shown.front()->GetComponent<platform::TextLabel>()->color.a, 0.0f);
    EXPECT_EQ(Show("+$200"), shown.front());
}

TEST_F(FareLabelPoolTest, TheMostLabelsShownAtOnceFollowTheLapsACarCanRunWhileOneFades) {
    struct Case {
        FareLabelPool::Reach reach;
        std::size_t most;
    };
    // A label shows for its 3 s fade and at most one longest frame (1/3 s) more: 3.33 s.
    const Case cases[] = {
        {{240.0f, 262.0, 18, 10}, 18 * 10 * 4},  // 3.05 laps: a car passes a station up to four times
        {{240.0f, 300.0, 18, 10}, 18 * 10 * 3},  // 2.67 laps
        {{6.0f, 262.0, 18, 10}, 18 * 10},  // far less than a lap: once
        {{100.0f, 100.0, 2, 3}, 2 * 3 * 4},  // 3.33 laps
        {{240.0f, 0.0, 5, 4}, 5 * 4},  // a car on no track passes each station once
        {{240.0f, 262.0, 0, 10}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FareLabelPool::MostShown(c.reach), c.most)
            << c.reach.topSpeed << " over a lap of " << c.reach.lapLength;
    }
}

TEST_F(FareLabelPoolTest, TheObjectPoolsReadyCopiesAreTakenBeforeNewOnesAreMade) {
    SceneObject* sample = Templates::Of(engine).Instantiate(FareLabelTemplate::Name);
    ASSERT_NE(sample, nullptr);
    sample->SetActive(false);
    PoolManager::Initialize(engine,
                            {PoolPart{FareLabelTemplate::Name, &sample->AddComponent<PoolObject>(), 3, nullptr}});
    SceneObject* root = PoolManager::Root();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->ChildCount(), 3u);
    const std::vector<SceneObject*> ready = root->Children();
    for (std::size_t i = 0; i < ready.size(); ++i) {
        EXPECT_EQ(Show("+$2"), ready[i]) << i;
    }
    SceneObject* made = Show("+$2");
    EXPECT_EQ(std::count(ready.begin(), ready.end(), made), 0);
    EXPECT_EQ(LabelObjects(), 5u);  // the sample, the three ready copies and one new label
}

TEST_F(FareLabelPoolTest, LabelsThatAreGoneAreForgottenAndNewOnesMade) {
    for (int i = 0; i < 3; ++i) {
        engine.Destroy(*Show("+$2"));
    }
    Step();
    EXPECT_EQ(Pool().Size(), 0u);
    EXPECT_NE(Show("+$2"), nullptr);
    EXPECT_EQ(Pool().Size(), 1u);
    EXPECT_EQ(LabelObjects(), 1u);
}

}  // namespace
}  // namespace corvalen::testing

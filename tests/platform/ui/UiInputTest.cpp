// Touches on the interface: the topmost target takes them, backdrops block what lies under them, a click
// needs the first finger down and up over one button, and every engine routes its own touches.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/UiTestScene.h"
#include "support/LifecycleRecorder.h"

namespace corvalen::testing {
namespace {

using platform::Button;
using platform::Canvas;
using platform::Image;
using platform::SceneObject;
using platform::TextLabel;
using platform::UiSystem;
using platform::Vector2;

// On the default 1080 x 1920 screen canvas units are pixels.
constexpr Vector2 Centre{540, 960};
constexpr Vector2 Left{240, 960};
constexpr Vector2 Empty{540, 100};

class UiInputTest : public UiFixture {
protected:
    Canvas& canvas = MakeCanvas();
    int upgrades = 0;
    int closes = 0;
    Button& upgrade = MakeButton("Upgrade", canvas.Object(), {0.5f, 0.5f}, {300, 150}, upgrades);
};

TEST_F(UiInputTest, ABackdropTakesTheTouchesAimedAtWhatLiesUnderIt) {
    Image& backdrop = MakeBackdrop("BlackBG", canvas.Object());
    backdrop.Object().AddComponent<Button>().AddListener([this] { ++closes; });
    EXPECT_EQ(Ui().ElementAt(Centre), &backdrop.Object());
    Tap(Centre);
    EXPECT_EQ(upgrades, 0);
    EXPECT_EQ(closes, 1);

    // A backdrop with no button of its own still blocks.
    backdrop.Object().GetComponent<Button>()->SetEnabled(false);
    Tap(Centre);
    EXPECT_EQ(upgrades, 0);
    EXPECT_EQ(closes, 1);

    // Hidden by scale, as the pop-up backdrop is: the button is reachable again.
    backdrop.Object().SetLocalScale({0, 0, 0});
    Tap(Centre);
    EXPECT_EQ(upgrades, 1);

    // A backdrop that does not catch touches lets them through.
    backdrop.Object().SetLocalScale({1, 1, 1});
    backdrop.raycastTarget = false;
    Tap(Centre);
    EXPECT_EQ(upgrades, 2);
}

TEST_F(UiInputTest, AHigherCanvasIsHitFirstWhateverTheOrderItWasMadeIn) {
    Canvas& popups = MakeCanvas("Popups", -1);
    MakeBackdrop("Cover", popups.Object());
    EXPECT_EQ(Ui().ElementAt(Centre), &upgrade.Object());
    popups.sortOrder = 1;
    EXPECT_EQ(Ui().ElementAt(Centre)->Name(), "Cover");
    popups.sortOrder = 0;  // a tie: the canvas shown later is on top
    EXPECT_EQ(Ui().ElementAt(Centre)->Name(), "Cover");
    ASSERT_EQ(Ui().Canvases().size(), 2u);
    EXPECT_EQ(Ui().Canvases()[0], &canvas);
}

TEST_F(UiInputTest, ALayerDrawingItsFirstChildOnTopListsAndHitsItsChildrenTheOtherWayRound) {
    // Three overlapping targets on a layer, each holding a part of its own; the one moved first is the newest.
    Canvas& layer = MakeCanvas("Layer", 1);
    const auto target = [&](const char* name) -> SceneObject& {
        Image& image = MakeImage(name, layer.Object(), {0.5f, 0.5f}, {200, 200});
        image.raycastTarget = true;
        MakeImage(std::string(name) + "Part", image.Object(), {0.5f, 0.5f}, {50, 50}).raycastTarget = false;
        return image.Object();
    };
    SceneObject& oldest = target("Oldest");
    SceneObject& middle = target("Middle");
    SceneObject& newest = target("Newest");
    newest.SetAsFirstSibling();
    const auto order = [&] {
        std::vector<std::string> names;
        for (const platform::UiDrawItem& item : Ui().DrawList()) {
            if (item.canvasSortOrder == 1) {
                names.push_back(item.object->Name());
            }
        }
        return names;
    };
    // In sibling order the first child is at the bottom, each child's parts over it.
    EXPECT_EQ(order(),
              (std::vector<std::string>{"Newest", "NewestPart", "Oldest", "OldestPart", "Middle", "MiddlePart"}));
    EXPECT_EQ(Ui().ElementAt(Centre), &middle);
    layer.firstChildOnTop = true;
    EXPECT_EQ(order(),
              (std::vector<std::string>{"Middle", "MiddlePart", "Oldest", "OldestPart", "Newest", "NewestPart"}));
    EXPECT_EQ(Ui().ElementAt(Centre), &newest);
    // Only the layer's own children turn round: the first shown element of a name is found in the same order.
    EXPECT_EQ(Ui().FindElement("OldestPart")->Parent(), &oldest);
    newest.SetActive(false);
    EXPECT_EQ(Ui().ElementAt(Centre), &oldest);
}

TEST_F(UiInputTest, AClickNeedsTheFingerDownAndUpOverTheSameButton) {
    int others = 0;
    MakeButton("Other", canvas.Object(), {0.5f, 0.5f}, {200, 150}, others, {-300, 0});

    // Down on one button, up on another.
    input().QueueTouchDown(0, Centre);
    Step();
    EXPECT_EQ(Ui().PressedButton(), &upgrade);
    input().QueueTouchUp(0, Left);
    Step();
    // Down on nothing, up on a button.
    input().QueueTouchDown(0, Empty);
    Step();
    input().QueueTouchUp(0, Centre);
    Step();
    EXPECT_EQ(upgrades, 0);
    EXPECT_EQ(others, 0);

    // Away and back before letting go still clicks; a cancelled touch does not.
    input().QueueTouchDown(0, Centre);
    Step();
    input().QueueTouchMove(0, Empty);
    Step();
    input().QueueTouchMove(0, Centre);
    input().QueueTouchUp(0, Centre);
    StepFrames(2);
    EXPECT_EQ(upgrades, 1);
    input().QueueTouchDown(0, Centre);
    Step();
    input().QueueCancelTouches();
    StepFrames(2);
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(Ui().PressedButton(), nullptr);

    // Down and up between two frames is a click too.
    input().QueueTouchDown(0, Left);
    input().QueueTouchUp(0, Left);
    StepFrames(2);
    EXPECT_EQ(others, 1);
}

TEST_F(UiInputTest, OnlyTheFirstFingerClicks) {
    input().QueueTouchDown(0, Empty);
    Step();
    Tap(Centre, 1);
    EXPECT_EQ(upgrades, 0);
    input().QueueTouchUp(0, Empty);
    Step();
    Tap(Centre, 1);  // now the first finger
    EXPECT_EQ(upgrades, 1);
    // Two fingers landing in one frame: the first in the list decides.
    input().QueueTouchDown(0, Empty);
    input().QueueTouchDown(1, Centre);
    Step();
    input().QueueTouchUp(0, Empty);
    input().QueueTouchUp(1, Centre);
    Step();
    EXPECT_EQ(upgrades, 1);
}

TEST_F(UiInputTest, AClickRunsInTheInputPhaseBeforeTheFramesUpdates) {
    engine.CreateObject("Watcher").AddComponent<LifecycleRecorder>("watcher", journal);
    upgrade.AddListener([this] { journal.push_back("click"); });
    input().QueueTouchDown(0, Centre);
    Step();
    journal.clear();
    input().QueueTouchUp(0, Centre);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"click", "watcher:frame"}));
}

TEST_F(UiInputTest, AnInactiveDisabledOrNotInteractableButtonGetsNoClick) {
    upgrade.Object().SetActive(false);
    Tap(Centre);
    EXPECT_FALSE(upgrade.Click());
    upgrade.Object().SetActive(true);
    upgrade.SetEnabled(false);
    Tap(Centre);
    EXPECT_FALSE(upgrade.Click());
    upgrade.SetEnabled(true);
    EXPECT_EQ(upgrades, 0);

    // Not interactable: it still takes the touch, so a button under it does not get it either.
    int under = 0;
    Button& lower = MakeButton("Lower", canvas.Object(), {0.5f, 0.5f}, {600, 600}, under);
    lower.Object().SetAsFirstSibling();
    upgrade.interactable = false;
    Tap(Centre);
    EXPECT_FALSE(upgrade.Click());
    EXPECT_EQ(upgrades, 0);
    EXPECT_EQ(under, 0);
    upgrade.interactable = true;
    Tap(Centre);
    EXPECT_EQ(upgrades, 1);
    EXPECT_TRUE(upgrade.Click());
    EXPECT_EQ(upgrades, 2);
}

TEST_F(UiInputTest, ATouchOnAButtonsLabelGoesToTheButton) {
    auto& caption = engine.CreateObject("Caption", &upgrade.Object()).AddComponent<TextLabel>();
    caption.SetText("BUY");
    caption.raycastTarget = true;
    EXPECT_EQ(Ui().ElementAt(Centre), &caption.Object());
    EXPECT_EQ(Ui().ButtonAt(Centre), &upgrade);
    Tap(Centre);
    EXPECT_EQ(upgrades, 1);

    // A button with no image is hit by its rectangle.
    upgrade.Object().GetComponent<Image>()->raycastTarget = false;
    caption.raycastTarget = false;
    EXPECT_EQ(Ui().ElementAt(Centre), nullptr);
    int bare = 0;
    auto& rect = MakeRect("Bare", canvas.Object(), {0.5f, 0.5f}, {50, 50});
    rect.Object().AddComponent<Button>().AddListener([&bare] { ++bare; });
    Tap(Centre);
    EXPECT_EQ(bare, 1);
}

TEST_F(UiInputTest, PointerOverUiIsAnsweredByTheSameHitTest) {
    auto& caption = MakeRect("Caption", canvas.Object(), {0.5f, 0.1f}, {400, 100}).Object().AddComponent<TextLabel>();
    caption.SetText("tap the track");
    const Vector2 onCaption{540, 192};
    struct Case {
        Vector2 point;
        bool over;
    };
    const Case cases[] = {{Centre, true}, {Empty, false}, {onCaption, false}};
    for (const Case& c : cases) {
        Tap(c.point);
        EXPECT_EQ(input().IsPointerOverUI(), c.over) << c.point.x << "," << c.point.y;
        Step();  // the touch is gone: the last pointer position answers
        EXPECT_EQ(input().TouchCount(), 0);
        EXPECT_EQ(input().IsPointerOverUI(), c.over) << c.point.x << "," << c.point.y;
    }
    caption.raycastTarget = true;
    EXPECT_TRUE(input().IsPointerOverUI());
}

TEST_F(UiInputTest, AScriptFindsANamedControlAndTapsItsCentre) {
    upgrade.Object().SetParent(&MakeRect("Panel", canvas.Object(), {0, 0}, {400, 400}, {300, 300}).Object(), false);
    const auto centre = Ui().ScreenCentreOf("Upgrade");
    ASSERT_TRUE(centre.has_value());
    EXPECT_EQ(*centre, (Vector2{300, 300}));
    Tap(*centre);
    EXPECT_EQ(upgrades, 1);
    upgrade.Object().SetLocalScale({1, 0, 1});
    EXPECT_FALSE(Ui().ScreenCentreOf("Upgrade").has_value());
    EXPECT_EQ(Ui().FindElement("Panel")->Name(), "Panel");
    EXPECT_EQ(Ui().FindElement("Nothing"), nullptr);
}

TEST_F(UiInputTest, AControlIsCoveredByWhatATouchAtItsCentreWouldLandOnInstead) {
    // Its own caption, and the panel it lies on, do not cover it.
    auto& caption = engine.CreateObject("Caption", &upgrade.Object()).AddComponent<TextLabel>();
    caption.raycastTarget = true;
    EXPECT_EQ(Ui().CoverOf(upgrade.Object()), nullptr);
    EXPECT_EQ(Ui().CoverOf(caption.Object()), nullptr);
    Image& panel = MakeImage("Panel", canvas.Object(), {0.5f, 0.5f}, {600, 600});
    auto& note = MakeRect("Note", panel.Object(), {0.5f, 0.5f}, {100, 50}).Object().AddComponent<TextLabel>();
    EXPECT_EQ(Ui().CoverOf(note.Object()), nullptr);  // the touch goes to the panel it is written on
    // The panel was added later, so it lies over the button.
    EXPECT_EQ(Ui().CoverOf(upgrade.Object()), &panel.Object());
    panel.raycastTarget = false;
    EXPECT_EQ(Ui().CoverOf(upgrade.Object()), nullptr);
    // A backdrop on a higher canvas covers everything of the lower one.
    Canvas& windows = MakeCanvas("Windows", 1);
    Image& backdrop = MakeBackdrop("Backdrop", windows.Object());
    EXPECT_EQ(Ui().CoverOf(upgrade.Object()), &backdrop.Object());
    EXPECT_EQ(Ui().CoverOf(caption.Object()), &backdrop.Object());
    backdrop.Object().SetLocalScale({0, 0, 0});
    EXPECT_EQ(Ui().CoverOf(upgrade.Object()), nullptr);
}

TEST_F(UiInputTest, AListenerBoundToAComponentGoesWithIt) {
    std::vector<std::string> calls;
    auto& owner = engine.CreateObject("Panel").AddComponent<LifecycleRecorder>("panel", journal);
    upgrade.AddListener(owner, [&calls] { calls.push_back("owned"); });
    upgrade.AddListener([&calls] { calls.push_back("free"); });
    EXPECT_TRUE(upgrade.Click());
    engine.Destroy(owner);
    EXPECT_TRUE(upgrade.Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"owned", "free", "free"}));
    EXPECT_EQ(upgrades, 2);
}

// Each engine has a system of its own; an engine made where an old one stood gets a fresh one.
TEST(UiSystemTest, EveryEngineRoutesItsOwnTouches) {
    struct World {
        std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
        int clicks = 0;
        World() {
            SceneObject& root = engine->CreateObject("Canvas");
            root.AddComponent<Canvas>();
            auto& rect = engine->CreateObject("Button", &root).AddComponent<platform::UiRect>();
            rect.Anchor({0.5f, 0.5f}, {100, 100});
            rect.Object().AddComponent<Image>();
            rect.Object().AddComponent<Button>().AddListener([this] { ++clicks; });
        }
        void Tap(Vector2 point) {
            engine->GetInput().QueueTouchDown(0, point);
            engine->GetInput().QueueTouchUp(0, point);
            engine->Step(1.0f / 60);
            engine->Step(1.0f / 60);
        }
    };
    for (int round = 0; round < 3; ++round) {
        auto first = std::make_unique<World>();
        World second;
        EXPECT_NE(&UiSystem::Of(*first->engine), &UiSystem::Of(*second.engine));
        first->Tap(Centre);
        EXPECT_EQ(first->clicks, 1) << round;
        EXPECT_EQ(second.clicks, 0) << round;
        EXPECT_TRUE(first->engine->GetInput().IsPointerOverUI());
        EXPECT_FALSE(second.engine->GetInput().IsPointerOverUI());
        second.Tap(Centre);
        EXPECT_EQ(first->clicks, 1) << round;
        EXPECT_EQ(second.clicks, 1) << round;
        first.reset();
        second.Tap(Centre);
        EXPECT_EQ(second.clicks, 2) << round;
    }
}

}  // namespace
}  // namespace corvalen::testing

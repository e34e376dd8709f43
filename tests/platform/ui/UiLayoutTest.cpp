// Interface layout: canvas scaling, anchored and scaled rectangles, what is shown, the draw list, and the
// colour tweens of images and labels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/UiTestScene.h"

namespace corvalen::testing {
namespace {

using platform::Canvas;
using platform::Color;
using platform::FillDirection;
using platform::Image;
using platform::Rect;
using platform::SceneObject;
using platform::TextLabel;
using platform::UiDrawKind;
using platform::UiRect;
using platform::Vector2;
using platform::Vector3;

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

class UiLayoutTest : public UiFixture {};

TEST_F(UiLayoutTest, TheCanvasFitsTheReferenceAreaAndGrowsToFillTheScreen) {
    struct Case {
        int width;
        int height;
        float scale;
        Vector2 size;
    };
    const Case cases[] = {
        {1080, 1920, 1.0f, {1080, 1920}},  // the reference phone
        {540, 960, 0.5f, {1080, 1920}},  // same shape, half the pixels
        {1080, 2340, 1.0f, {1080, 2340}},  // a taller phone: the canvas grows upwards
        {1440, 3200, 1440.0f / 1080.0f, {1080, 2400}},  // width decides
        {720, 1920, 720.0f / 1080.0f, {1080, 2880}},
        {1536, 2048, 2048.0f / 1920.0f, {1440, 1920}},  // a tablet: height decides, the canvas grows sideways
        // Landscape: the reference turned on its side, 1920 x 1080, is what fits.
        {1920, 1080, 1.0f, {1920, 1080}},
        {1000, 560, 560.0f / 1080.0f, {1000.0f * 1080.0f / 560.0f, 1080}},
        {2400, 1080, 1.0f, {2400, 1080}},  // a 20:9 phone on its side
        {1024, 768, 1024.0f / 1920.0f, {1920, 1440}},  // a tablet on its side: width decides
        {2160, 1920, 1.125f, {1920, 1920.0f / 1.125f}},
    };
    Canvas& canvas = MakeCanvas();
    for (const Case& c : cases) {
        engine.GetScreen().SetSize(c.width, c.height);
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas.Size().x, c.size.x, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas.Size().y, c.size.y, 1e-2f) << c.width << "x" << c.height;
        const Vector2 screen = canvas.CanvasToScreen({540, 960});
        EXPECT_NEAR(screen.x, 540.0f * c.scale, 1e-2f);
        EXPECT_NEAR(canvas.ScreenToCanvas(screen).x, 540.0f, 1e-3f);
        EXPECT_NEAR(canvas.ScreenToCanvas(screen).y, 960.0f, 1e-3f);
    }
    canvas.referenceResolution = {0, 1920};  // cannot be fitted: one pixel per unit
    EXPECT_EQ(canvas.ScaleFactor(), 1.0f);
}

TEST_F(UiLayoutTest, ControlsStayClearOfTheSafeAreaInsetsWhileBackdropsReachTheEdges) {
    struct Case {
        int width;
        int height;
        platform::ScreenInsets insets;
        float scale;
        Rect safe;  // in units
    };
    const Case cases[] = {
        // A notch and a gesture bar on a tall phone: the safe part still holds the 1080-unit width.
        {1080, 2400, {0, 100, 0, 60}, 1.0f, {0, 60, 1080, 2240}},
        // The same phone on its side: the notch is on the left.
        {2400, 1080, {100, 0, 0, 0}, 1.0f, {100, 0, 2300, 1080}},
        // A narrow safe area decides the factor.
        {1080, 1920, {0, 120, 0, 0}, 1800.0f / 1920.0f, {0, 0, 1080 * 1920.0f / 1800.0f, 1800 * 1920.0f / 1800.0f}},
        // Insets that would leave less than half the screen are a mistake and count as none.
        {1080, 1920, {0, 1500, 0, 0}, 1.0f, {0, 0, 1080, 1920}},
    };
    Canvas& canvas = MakeCanvas();
    Image& backdrop = MakeBackdrop("Backdrop", canvas.Object());
    UiRect& top = MakeRect("Top", canvas.Object(), {0.5f, 1}, {200, 100});
    top.pivot = {0.5f, 1};
    UiRect& corner = MakeRect("Corner", canvas.Object(), {0, 0}, {100, 100});
    corner.pivot = {0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine.GetScreen().SetSize(c.width, c.height);
        engine.GetScreen().SetSafeInsets(c.insets);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
        ExpectRect(canvas.SafeBounds(), {c.safe.x, c.safe.y, c.safe.width, c.safe.height}, "safe bounds");
        ExpectRect(UiRect::ScreenRectOf(backdrop.Object()),
                   {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}, "backdrop");
        EXPECT_NEAR(top.CanvasRect().y + top.CanvasRect().height, c.safe.y + c.safe.height, 1e-2f);
        EXPECT_NEAR(corner.CanvasRect().x, c.safe.x, 1e-2f);
        EXPECT_NEAR(corner.CanvasRect().y, c.safe.y, 1e-2f);
    }
    engine.GetScreen().SetSafeInsets({-5, std::numeric_limits<float>::quiet_NaN(), 0, 0});
    EXPECT_EQ(engine.GetScreen().SafeInsets().left, 0.0f);
    EXPECT_EQ(engine.GetScreen().SafeInsets().top, 0.0f);
}

TEST_F(UiLayoutTest, EdgeAnchorsReachTheScreenEdgesAndCentredContentStaysCentred) {
    engine.GetScreen().SetSize(540, 1170);  // scale 0.5, canvas 1080 x 2340
    Canvas& canvas = MakeCanvas();
    Image& backdrop = MakeBackdrop("Backdrop", canvas.Object());
    UiRect& bar = MakeRect("TopBar", canvas.Object(), {}, {});
    bar.anchorMin = {0, 1};
    bar.anchorMax = {1, 1};
    bar.pivot = {0.5f, 1};
    bar.sizeDelta = {0, 200};
    UiRect& centred = MakeRect("Centred", canvas.Object(), {0.5f, 0.5f}, {200, 200});

    ExpectRect(UiRect::ScreenRectOf(backdrop.Object()), {0, 0, 540, 1170}, "backdrop");
    ExpectRect(bar.CanvasRect(), {0, 2140, 1080, 200}, "bar in units");
    ExpectRect(bar.ScreenRect(), {0, 1070, 540, 100}, "bar in pixels");
    EXPECT_EQ(centred.ScreenRect().Centre(), (Vector2{270, 585}));
}

TEST_F(UiLayoutTest, ANestedElementFollowsItsAnchorsAndEveryScaleAbove) {
    engine.GetScreen().SetSize(540, 960);  // scale 0.5
    Canvas& canvas = MakeCanvas();
    // A panel across the top: stretched along x with 40 units of margin each side, 400 high, 100 below the top.
    UiRect& panel = MakeRect("Panel", canvas.Object(), {}, {});
    panel.anchorMin = {0, 1};
    panel.anchorMax = {1, 1};
    panel.pivot = {0.5f, 1};
    panel.anchoredPosition = {0, -100};
    panel.sizeDelta = {-80, 400};
    // A button in its bottom-right corner, 20 units in from each edge.
    UiRect& button = MakeRect("Button", panel.Object(), {1, 0}, {200, 100}, {-20, 20});
    button.pivot = {1, 0};

    ExpectRect(panel.CanvasRect(), {40, 1420, 1000, 400}, "panel");
    ExpectRect(button.CanvasRect(), {820, 1440, 200, 100}, "button");

    // The panel half-grown (about its pivot, the middle of its top edge), the button pulsing at twice its
    // size (about its bottom-right pivot).
    panel.Object().SetLocalScale({0.5f, 0.5f, 1});
    button.Object().SetLocalScale({2, 2, 2});
    ExpectRect(panel.CanvasRect(), {290, 1620, 500, 200}, "scaled panel");
    ExpectRect(button.CanvasRect(), {580, 1630, 200, 100}, "scaled button");
    ExpectRect(button.ScreenRect(), {290, 815, 100, 50}, "scaled button in pixels");
    EXPECT_EQ(button.ScreenPosition(), (Vector2{390, 815}));
    EXPECT_EQ(Ui().ElementAt({340, 770}), nullptr);  // rectangles alone catch nothing

    // Placing the pivot at a screen point undoes the whole chain.
    ASSERT_TRUE(button.SetScreenPosition({300, 800}));
    EXPECT_NEAR(button.ScreenPosition().x, 300.0f, 1e-3f);
    EXPECT_NEAR(button.ScreenPosition().y, 800.0f, 1e-3f);
    panel.Object().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(button.SetScreenPosition({300, 800}));
}

TEST_F(UiLayoutTest, AZeroScaleOrAnInactiveObjectHidesAndUnhitsAnElementAndItsChildren) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    platform::Button& button = MakeButton("LevelUp", canvas.Object(), {0.5f, 0.5f}, {300, 150}, clicks);
    auto& caption = engine.CreateObject("Caption", &button.Object()).AddComponent<TextLabel>();
    caption.SetText("LEVEL UP");
    const Vector2 centre{540, 960};
    ASSERT_EQ(Ui().ElementAt(centre), &button.Object());
    ASSERT_EQ(Ui().DrawList().size(), 2u);

    const Vector3 hiddenStates[] = {{1, 0, 1}, {0, 1, 1}, {0, 0, 0}};
    for (const Vector3& scale : hiddenStates) {
        button.Object().SetLocalScale(scale);
        EXPECT_FALSE(UiRect::IsShown(button.Object()));
        EXPECT_FALSE(caption.IsVisible());
        EXPECT_TRUE(Ui().DrawList().empty());
        EXPECT_EQ(Ui().ElementAt(centre), nullptr);
        EXPECT_FALSE(button.Click());
        Tap(centre);
        EXPECT_FALSE(input().IsPointerOverUI());
    }
    EXPECT_EQ(clicks, 0);

    button.Object().SetLocalScale({1, 1, 1});
    canvas.Object().SetLocalScale({0, 0, 0});  // the canvas object's own scale plays no part
    EXPECT_EQ(Ui().ElementAt(centre), &button.Object());
    button.Object().SetActive(false);
    EXPECT_TRUE(Ui().DrawList().empty());
    EXPECT_EQ(Ui().ElementAt(centre), nullptr);
    button.Object().SetActive(true);
    canvas.SetEnabled(false);
    EXPECT_TRUE(Ui().DrawList().empty());
    EXPECT_EQ(Ui().ElementAt(centre), nullptr);
    canvas.SetEnabled(true);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

// A caption on a light face is drawn in its rim's colour and without the rim, as set on a darker face, a tagged
// colour kept everywhere; it follows its face when the face changes colour.
TEST_F(UiLayoutTest, ACaptionOnALightFaceIsDrawnDarkWithoutItsRim) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    platform::Button& button = MakeButton("Buy", canvas.Object(), {0.5f, 0.5f}, {300, 150}, clicks);
    auto& face = *button.Object().GetComponent<Image>();
    auto& caption = engine.CreateObject("Caption", &button.Object()).AddComponent<TextLabel>();
    caption.color = Color::White();
    caption.outlineWidth = 0.09f;
    caption.outlineColor = Color{0.07f, 0.06f, 0.1f, 0.9f};
    caption.darkOnLightFace = true;
    caption.SetText("BUY <color=#FF0000>!</color>");
    const Color dark{0.07f, 0.06f, 0.1f, 1.0f};
    const Color red{1, 0, 0, 1};
    struct Case {
        const char* face;
        Color color;
        bool dark;
    };
    const Case cases[] = {
        {"yellow", Color{1.0f, 0.82f, 0.2f, 1}, true},       {"green", Color{0.2f, 0.78f, 0.4f, 1}, true},
        {"grey", Color{0.45f, 0.47f, 0.52f, 1}, false},      {"navy", Color{0.1f, 0.15f, 0.3f, 1}, false},
        {"yellow again", Color{1.0f, 0.82f, 0.2f, 1}, true},
    };
    for (const Case& c : cases) {
        face.color = c.color;
        const auto items = Ui().DrawList();
        ASSERT_EQ(items.size(), 2u) << c.face;
        const platform::UiDrawItem& text = items[1];
        ASSERT_EQ(text.runs.size(), 2u) << c.face;
        EXPECT_EQ(text.runs[0].color, c.dark ? dark : Color::White()) << c.face;
        EXPECT_EQ(text.runs[1].color, red) << c.face;
        EXPECT_EQ(text.outlineWidth, c.dark ? 0.0f : 0.09f) << c.face;
    }
    caption.darkOnLightFace = false;
    EXPECT_EQ(Ui().DrawList()[1].runs[0].color, Color::White());
    EXPECT_EQ(Ui().DrawList()[1].outlineWidth, 0.09f);
}

TEST_F(UiLayoutTest, TheDrawListHoldsEveryShownElementInDrawOrderWithWhatTheRendererNeeds) {
    engine.GetScreen().SetSize(540, 960);  // scale 0.5
    Canvas& windows = MakeCanvas("Windows", 5);  // made first, drawn last
    Canvas& hud = MakeCanvas("Hud", 0);
    Image& bar = MakeImage("LevelBar", hud.Object(), {0.5f, 0.5f}, {400, 40});
    bar.color = Color::Green();
    bar.cornerRadius = 30;  // more than half the height: limited to it
    bar.SetFillAmount(1.7f);
    auto& money = engine.CreateObject("Money", &bar.Object()).AddComponent<TextLabel>();
    money.SetText("$ <color=#FF0000>12</color>\n<size=20>lvl. 7");
    money.fontSize = 40;
    money.color = Color::White();
    money.horizontalAlignment = platform::HorizontalAlignment::Left;
    Image& later = MakeImage("LaterSibling", hud.Object(), {0, 0}, {10, 10});
    Image& window = MakeImage("Window", windows.Object(), {0.5f, 0.5f}, {600, 600});
    window.Object().SetLocalScale({0.5f, 1, 1});
    window.cornerRadius = 24;
    later.SetEnabled(false);  // a disabled image is not drawn
    MakeImage("ShownAgain", hud.Object(), {1, 1}, {10, 10});

    const auto items = Ui().DrawList();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].object, &bar.Object());
    EXPECT_EQ(items[1].object, &money.Object());
    EXPECT_EQ(items[2].object->Name(), "ShownAgain");
    EXPECT_EQ(items[3].object, &window.Object());
    EXPECT_EQ(items[3].canvasSortOrder, 5);

    const auto& barItem = items[0];
    EXPECT_EQ(barItem.kind, UiDrawKind::Image);
    EXPECT_EQ(barItem.color, Color::Green());
    ExpectRect(barItem.screenRect, {170, 470, 200, 20}, "bar");
    EXPECT_EQ(bar.FillAmount(), 1.7f);  // kept as set
    EXPECT_EQ(barItem.fill, 1.0f);  // drawn full
    EXPECT_EQ(barItem.cornerRadius, 10.0f);
    bar.SetFillAmount(0.25f);
    ExpectRect(Ui().DrawList()[0].FilledRect(), {170, 470, 50, 20}, "quarter-filled bar");
    const float outOfRange[] = {-0.5f, std::numeric_limits<float>::quiet_NaN()};
    for (const float fill : outOfRange) {
        bar.SetFillAmount(fill);
        EXPECT_EQ(Ui().DrawList()[0].fill, 0.0f) << fill;
    }
    EXPECT_FLOAT_EQ(Image::FilledPart({0, 0, 100, 10}, 0.3f, FillDirection::FromTop).y, 7.0f);

    const auto& text = items[1];
    EXPECT_EQ(text.kind, UiDrawKind::Text);
    ExpectRect(text.screenRect, barItem.screenRect, "a label without a rectangle covers its parent");
    EXPECT_EQ(text.horizontalAlignment, platform::HorizontalAlignment::Left);
    EXPECT_EQ(text.lineCount, 2);
    ASSERT_EQ(text.runs.size(), 3u);
    EXPECT_EQ(text.runs[1].text, "12");
    EXPECT_EQ(text.runs[1].color, Color::Red());
    EXPECT_EQ(text.runs[2].fontSize, 20.0f);
    EXPECT_EQ(text.runs[2].line, 1);

    const auto& windowItem = items[3];
    EXPECT_EQ(windowItem.pixelScale, (Vector2{0.25f, 0.5f}));
    ExpectRect(windowItem.screenRect, {195, 330, 150, 300}, "half-open window");
    EXPECT_EQ(windowItem.cornerRadius, 6.0f);  // 24 units at the smaller of the two pixel scales
}

TEST_F(UiLayoutTest, ANewColourTweenReplacesTheRunningOneOfThatElementOnly) {
    Canvas& canvas = MakeCanvas();
    Image& backdrop = MakeBackdrop("Backdrop", canvas.Object());
    auto& label = backdrop.Object().AddComponent<TextLabel>();
    Image& other = MakeImage("Other", canvas.Object(), {0.5f, 0.5f}, {10, 10});
    other.color = Color::White();
    backdrop.color = Color::Clear();
    label.color = Color::White();
    int firstDone = 0;
    int secondDone = 0;
    backdrop.TweenColor({0, 0, 0, 175.0f / 255.0f}, 0.5f).OnComplete([&] { ++firstDone; });
    // Other elements' colours run alongside.
    label.TweenColor(Color::Clear(), 0.5f);
    other.TweenColor(Color::Black(), 0.5f);
    StepFrames(10);
    const Color midway = backdrop.color;
    EXPECT_GT(midway.a, 0.0f);
    backdrop.TweenColor(Color::Clear(), 0.3f).OnComplete([&] { ++secondDone; });
    Step();  // the new tween starts from where the old one had got to
    EXPECT_EQ(backdrop.color, midway);
    StepSeconds(0.3);
    EXPECT_EQ(backdrop.color, Color::Clear());
    EXPECT_EQ(secondDone, 1);
    StepSeconds(0.5);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(backdrop.color, Color::Clear());
    EXPECT_EQ(label.color, Color::Clear());
    EXPECT_EQ(other.color, Color::Black());
    EXPECT_EQ(label.Parsed().Runs().size(), 0u);
    label.SetText("faded");
    EXPECT_EQ(label.Parsed().Runs()[0].color, Color::Clear());
}

}  // namespace
}  // namespace corvalen::testing

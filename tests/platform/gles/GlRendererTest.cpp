// What the renderer draws, read back from an offscreen window: the sky, meshes and the railway from the main
// camera, and the interface over them - rounded images, fill ratios, held buttons and labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/TrackPath.h"
#include "platform/ui/UiTestScene.h"
#include "platform/gles/SceneRenderer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/gles/UiRenderer.h"
#include "support/Contrast.h"
#include "support/OffscreenBackend.h"

namespace corvalen::testing {
namespace {

using platform::Color;
using platform::MeshShape;
using platform::Vector2;
using platform::Vector3;

struct Pixel {
    float r, g, b;
};

float Distance(Pixel p, Color c) { return std::fabs(p.r - c.r) + std::fabs(p.g - c.g) + std::fabs(p.b - c.b); }

class GlRendererTest : public UiFixture {
protected:
    GlRendererTest() {
        std::string error;
        backend = OpenOffscreenBackend(engine, error);
    }
    ~GlRendererTest() override { backend.reset(); }

    void SetUp() override { ASSERT_NE(backend, nullptr) << "no offscreen window"; }

    platform::Camera& MakeCamera(Vector3 position, Vector3 target) {
        auto& object = engine.CreateObject("Camera");
        object.SetTag("MainCamera");
        object.SetPosition(position);
        object.SetRotation(platform::Quaternion::LookRotation(target - position));
        return object.AddComponent<platform::Camera>();
    }
    platform::MeshRenderer& MakeMesh(MeshShape shape, Vector3 position, Color color, Vector3 size = Vector3::One()) {
        auto& object = engine.CreateObject("Mesh");
        object.SetPosition(position);
        auto& mesh = object.AddComponent<platform::MeshRenderer>();
        mesh.shape = shape;
        mesh.color = color;
        mesh.size = size;
        return mesh;
    }

    // Draws one frame and keeps it.
    void Draw() {
        backend->CaptureNextFrame();
        Step();
        ASSERT_FALSE(backend->Captured().Empty());
    }
    // The pixel at a screen point (origin bottom-left, as the engine counts).
    Pixel At(Vector2 screen) const {
        const platform::Screenshot& shot = backend->Captured();
        const int x = static_cast<int>(screen.x);
        const int y = shot.Height() - 1 - static_cast<int>(screen.y);
        const auto* p = &shot.Pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.Width()) +
                                        static_cast<std::size_t>(x)) *
                                       4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }

    // A rounded blue panel centred 70% up the window and a yellow bar half filled from the left at its middle, each
    // 200 x 100 pixels (the window is half the reference width: canvas units are half pixels).
    struct PanelAndBar {
        platform::Image& panel;
        platform::Image& bar;
    };
    PanelAndBar MakePanelAndBar(platform::Canvas& canvas) {
        platform::Image& panel = MakeImage("Panel", canvas.Object(), {0.5f, 0.7f}, {400, 200});
        panel.color = Color{0.1f, 0.2f, 0.7f, 1};
        panel.cornerRadius = 60;  // 30 pixels
        platform::Image& bar = MakeImage("Bar", canvas.Object(), {0.5f, 0.5f}, {400, 200});
        bar.color = Color{0.95f, 0.8f, 0.1f, 1};
        bar.SetFillAmount(0.5f);
        return {panel, bar};
    }

    std::unique_ptr<platform::SdlBackend> backend;
};

TEST_F(GlRendererTest, WithoutACameraTheSkyRunsFromTheHorizonUpToTheZenith) {
    Draw();
    EXPECT_LT(Distance(At({270, 959}), platform::SceneRenderer::Zenith), 0.03f);
    EXPECT_LT(Distance(At({270, 1}), platform::SceneRenderer::Horizon), 0.03f);
}

TEST_F(GlRendererTest, EveryShapeIsDrawnWhereTheCameraSeesItLitFromAbove) {
    platform::Camera& camera = MakeCamera({0, 14, -14}, {0, 0, 0});
    const MeshShape shapes[] = {MeshShape::Box,   MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Capsule,
                                MeshShape::Plane, MeshShape::Cone,   MeshShape::Torus};
    const Color red{0.8f, 0.1f, 0.1f, 1};
    for (int i = 0; i < 7; ++i) {
        MakeMesh(shapes[i], {static_cast<float>(i % 3 - 1) * 4.0f, 0, static_cast<float>(i / 3 - 1) * 4.0f}, red,
                 {2.5f, 2.5f, 2.5f});
    }
    Draw();
    for (int i = 0; i < 7; ++i) {
        // The top of each shape (its centre for the flat ones) faces the sun: red, brighter than its colour.
        const Vector3 top{static_cast<float>(i % 3 - 1) * 4.0f, shapes[i] == MeshShape::Torus ? 0.0f : 0.6f,
                          static_cast<float>(i / 3 - 1) * 4.0f};
        const Vector3 onScreen =
            camera.WorldToScreenPoint(shapes[i] == MeshShape::Torus ? top + Vector3{0.95f, 0.3f, 0} : top);
        const Pixel p = At({onScreen.x, onScreen.y});
        EXPECT_GT(p.r, 0.6f) << "shape " << i;
        EXPECT_LT(p.g, 0.3f) << "shape " << i;
        EXPECT_LT(p.b, 0.3f) << "shape " << i;
    }
}

TEST_F(GlRendererTest, ManyMeshesOfOneShapeEachKeepTheirPlaceAndColourFrameAfterFrame) {
    // A row of boxes, every other one moving or changing colour between frames: each is drawn where it is now,
    // in its own colour, the sky shows between and above them, and a see-through box in front blends over one.
    platform::Camera& camera = MakeCamera({0, 6, -16}, {0, 0, 0});
    const Color red{0.8f, 0.1f, 0.1f, 1};
    const Color blue{0.1f, 0.1f, 0.8f, 1};
    std::vector<platform::MeshRenderer*> boxes;
    for (int i = 0; i < 8; ++i) {
        boxes.push_back(&MakeMesh(MeshShape::Box, {static_cast<float>(i) * 1.3f - 4.55f, 0, 0}, i % 2 == 0 ? red : blue,
                                  {1, 1, 1}));
    }
    const auto top = [&](const platform::MeshRenderer& mesh) {
        const Vector3 screen = camera.WorldToScreenPoint(mesh.Object().Position() + Vector3{0, 0.49f, 0});
        return At({screen.x, screen.y});
    };
    const auto reddish = [](Pixel p) { return p.r > 0.5f && p.g < 0.3f && p.b < 0.3f; };
    const auto bluish = [](Pixel p) { return p.b > 0.5f && p.r < 0.3f && p.g < 0.3f; };
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        if (frame > 0) {
            // The odd boxes rise, and box 2 turns blue, then back.
            for (int i = 1; i < 8; i += 2) {
                boxes[static_cast<std::size_t>(i)]->Object().SetPosition(
                    {static_cast<float>(i) * 1.3f - 4.55f, static_cast<float>(frame), 0});
            }
            boxes[2]->color = frame == 1 ? blue : red;
        }
        Draw();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const bool blueNow = i % 2 == 1 || (i == 2 && frame == 1);
            const Pixel p = top(*boxes[i]);
            EXPECT_TRUE(blueNow ? bluish(p) : reddish(p)) << "box " << i << ": " << p.r << " " << p.g << " " << p.b;
        }
        // Above the row there is only sky.
        EXPECT_LT(Distance(At({270, 900}), platform::SceneRenderer::Zenith), 0.2f);
    }
    // A white see-through box in front of box 0: what shows there is lighter than box 0 alone, and still red.
    const Pixel before = top(*boxes[0]);
    const Vector3 eye = camera.Object().Position();
    const Vector3 seen = boxes[0]->Object().Position() + Vector3{0, 0.49f, 0};
    MakeMesh(MeshShape::Box, eye + (seen - eye) * 0.8f, Color{1, 1, 1, 0.5f}, {1, 1, 0.1f});
    Draw();
    const Pixel behindGlass = top(*boxes[0]);
    EXPECT_GT(behindGlass.g, before.g + 0.15f);
    EXPECT_GT(behindGlass.r, behindGlass.b);
}

TEST_F(GlRendererTest, AMeshTheViewOnlyJustReachesIsDrawnToTheFramesEdge) {
    // Red boxes seen from above, each placed past one edge of the frame with only three pixels of its top inside:
    // whatever of a mesh the camera sees is drawn, however little.
    platform::Camera& camera = MakeCamera({0, 20, 0.01f}, {0, 0, 0});
    MakeMesh(MeshShape::Plane, {0, -1, 0}, Color{0.1f, 0.6f, 0.2f, 1}, {400, 1, 400});
    const Color red{0.8f, 0.1f, 0.1f, 1};
    struct Edge {
        const char* name;
        Vector3 across;  // the world direction the box is moved along
        Vector2 inside;  // a pixel of the frame's edge next to it
        bool alongX;  // whether the edge is the frame's left or right one
        float edge;  // the screen coordinate three pixels in from that edge
    };
    const Edge edges[] = {
        {"left", {1, 0, 0}, {1, 480}, true, 3.0f},
        {"right", {1, 0, 0}, {538, 480}, true, 537.0f},
        {"bottom", {0, 0, 1}, {270, 1}, false, 3.0f},
        {"top", {0, 0, 1}, {270, 958}, false, 957.0f},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.name);
        // The screen is linear in the ground's directions from straight above: two points give the one wanted. The
        // box's side facing the frame is its top face's edge nearest the middle.
        const auto screenOf = [&](float t) {
            const Vector3 at = camera.WorldToScreenPoint(edge.across * t + Vector3{0, 0.5f, 0});
            return edge.alongX ? at.x : at.y;
        };
        const float a = screenOf(0.0f), b = screenOf(10.0f);
        const float t = (edge.edge - a) / (b - a) * 10.0f;  // where the near edge of the top lands three pixels in
        const float side = t < 0.0f ? -0.5f : 0.5f;  // the box's centre half a unit farther out
        platform::MeshRenderer& box = MakeMesh(MeshShape::Box, edge.across * (t + side), red);
        Draw();
        const Pixel p = At(edge.inside);
        EXPECT_GT(p.r, 0.5f) << p.r << " " << p.g << " " << p.b;
        EXPECT_LT(p.g, 0.3f);
        box.Object().SetActive(false);
    }
}

TEST_F(GlRendererTest, ATrackIsDrawnAsARailwayAlongItsCurve) {
    platform::Camera& camera = MakeCamera({0, 30, -20}, {0, 0, 0});
    auto& track = engine.CreateObject("Track").AddComponent<platform::TrackPath>();
    std::vector<Vector3> points;
    for (int i = 0; i < 16; ++i) {
        const float angle = static_cast<float>(i) * 6.2831853f / 16.0f;
        points.push_back({12.0f * std::sin(angle), 0.0f, 12.0f * std::cos(angle)});
    }
    track.SetControlPoints(points);
    Draw();
    int railway = 0;
    const platform::Spline& curve = track.WorldSpline();
    for (int i = 0; i < 40; ++i) {
        const Vector3 onScreen = camera.WorldToScreenPoint(curve.PointAt(curve.Length() * i / 40.0));
        const Pixel p = At({onScreen.x, onScreen.y});
        // Gravel, wood or steel: greys and browns, never the sky's blue.
        if (Distance(p, platform::SceneRenderer::Horizon) > 0.4f && p.b < p.r + 0.1f) {
            ++railway;
        }
    }
    EXPECT_GE(railway, 38);
    // Off the track, the sky still shows.
    EXPECT_LT(Distance(At({270, 480}), platform::SceneRenderer::Horizon), 0.35f);
}

TEST_F(GlRendererTest, ImagesAreFilledAndRoundedAndAHeldButtonIsDarker) {
    platform::Canvas& canvas = MakeCanvas();
    // The window is half the reference width: canvas units are half pixels. Each image is 200 x 100 pixels.
    const auto [panel, bar] = MakePanelAndBar(canvas);
    int clicks = 0;
    platform::Button& button = MakeButton("Buy", canvas.Object(), {0.5f, 0.3f}, {400, 200}, clicks);
    platform::Image& face = *button.Object().GetComponent<platform::Image>();
    face.color = Color{0.2f, 0.75f, 0.35f, 1};
    face.raycastTarget = true;
    Draw();

    const Vector2 panelCentre{270, 672};
    EXPECT_LT(Distance(At(panelCentre), panel.color), 0.03f);
    // The corner is rounded away; a point just inside the straight edge is not.
    EXPECT_GT(Distance(At(panelCentre + Vector2{-98, 48}), panel.color), 0.5f);
    EXPECT_LT(Distance(At(panelCentre + Vector2{-98, 0}), panel.color), 0.03f);

    const Vector2 barCentre{270, 480};
    EXPECT_LT(Distance(At(barCentre + Vector2{-50, 0}), bar.color), 0.03f);
    EXPECT_GT(Distance(At(barCentre + Vector2{50, 0}), bar.color), 0.5f);

    const Vector2 buttonCentre{270, 288};
    const Pixel idle = At(buttonCentre);
    input().QueueTouchDown(0, buttonCentre);
    Draw();
    const Pixel held = At(buttonCentre);
    EXPECT_NEAR(held.g, idle.g * platform::UiRenderer::PressedShade, 0.02f);
    EXPECT_LT(Distance(idle, face.color), 0.03f);
}

TEST_F(GlRendererTest, ALabelsTextIsDrawnInsideItsRectangleInItsColour) {
    platform::Canvas& canvas = MakeCanvas();
    auto& rect = MakeRect("Money", canvas.Object(), {0.5f, 0.5f}, {800, 200});
    auto& label = rect.Object().AddComponent<platform::TextLabel>();
    label.fontSize = 120;
    label.color = Color{1.0f, 0.83f, 0.25f, 1};
    label.SetText("$1234");
    Draw();
    int ink = 0, outside = 0;
    for (int y = 380; y < 580; y += 2) {
        for (int x = 60; x < 480; x += 2) {
            const bool inRect = x >= 70 && x < 470 && y >= 430 && y < 530;
            if (Distance(At({static_cast<float>(x), static_cast<float>(y)}), label.color) < 0.1f) {
                ++(inRect ? ink : outside);
            }
        }
    }
    EXPECT_GT(ink, 800);  // the strokes of five glyphs 60 pixels tall
    EXPECT_EQ(outside, 0);
    label.SetText("");
    Draw();
    EXPECT_GT(Distance(At({270, 480}), label.color), 0.3f);
}

TEST_F(GlRendererTest, TextAndImagesOverlapInTheOrderTheInterfaceListsThem) {
    // A panel, a label on it, a patch over the label's right half, then a second label on the patch and an image
    // far away: drawn in batches, each still covers exactly what it covered when drawn one by one.
    platform::Canvas& canvas = MakeCanvas();
    platform::Image& panel = MakeImage("Panel", canvas.Object(), {0.5f, 0.5f}, {1000, 400});
    panel.color = Color{0.1f, 0.2f, 0.7f, 1};
    const auto label = [&](const char* name, Vector2 anchor, Vector2 size, Color color,
                           const char* text) -> platform::TextLabel& {
        auto& made = MakeRect(name, canvas.Object(), anchor, size).Object().AddComponent<platform::TextLabel>();
        made.fontSize = 120;
        made.color = color;
        made.SetText(text);
        return made;
    };
    const platform::TextLabel& first = label("First", {0.5f, 0.5f}, {800, 200}, Color{1.0f, 0.83f, 0.25f, 1}, "$8888");
    platform::Image& patch = MakeImage("Patch", canvas.Object(), {0.75f, 0.5f}, {540, 300});
    patch.color = Color{0.2f, 0.75f, 0.35f, 1};
    const platform::TextLabel& second = label("Second", {0.75f, 0.5f}, {400, 200}, Color{0.9f, 0.2f, 0.9f, 1}, "88");
    platform::Image& far = MakeImage("Far", canvas.Object(), {0.5f, 0.1f}, {200, 100});
    far.color = Color{0.8f, 0.1f, 0.1f, 1};
    Draw();
    // Where each colour shows, in the band the labels' text lies in: the first label only left of the patch, the
    // second only on it.
    int firstLeft = 0, firstUnderPatch = 0, secondOnPatch = 0;
    for (int y = 440; y < 520; y += 2) {
        for (int x = 60; x < 480; x += 2) {
            const Pixel p = At({static_cast<float>(x), static_cast<float>(y)});
            const bool onPatch = x >= 270 && x < 540;
            if (Distance(p, first.color) < 0.1f) {
                ++(onPatch ? firstUnderPatch : firstLeft);
            }
            if (Distance(p, second.color) < 0.1f && onPatch) {
                ++secondOnPatch;
            }
        }
    }
    EXPECT_GT(firstLeft, 200);
    EXPECT_EQ(firstUnderPatch, 0);
    EXPECT_GT(secondOnPatch, 200);
    EXPECT_LT(Distance(At({250, 400}), panel.color), 0.03f);
    EXPECT_LT(Distance(At({300, 420}), patch.color), 0.03f);
    EXPECT_LT(Distance(At({270, 96}), far.color), 0.03f);
}

// Floating income labels on a layer over a light, busy ground: the newest is placed first among its siblings and
// the layer draws it on top, kept as a picture or drawn glyph by glyph.
class FloatingLabelTest : public GlRendererTest, public ::testing::WithParamInterface<bool> {
protected:
    platform::TextLabel& MakeFloatingLabel(platform::Canvas& layer, const char* name, const char* text,
                                           Vector2 position = {}, float fontSize = 108) {
        auto& label = MakeRect(name, layer.Object(), {0.5f, 0.5f}, {520, 160}, position)
                          .Object()
                          .AddComponent<platform::TextLabel>();
        label.fontSize = fontSize;  // 108: 54 pixels, canvas units being half pixels
        label.color = Color::White();
        label.outlineWidth = 0.1f;
        label.outlineColor = Color{0.08f, 0.09f, 0.14f, 1};
        label.backingPadding = 0.15f;
        label.cachedPicture = GetParam();
        label.SetText(text);
        return label;
    }
    // A ground of light stripes, white and sand, under the labels.
    void MakeGround(platform::Canvas& canvas) {
        for (int i = 0; i < 12; ++i) {
            platform::Image& stripe =
                MakeImage("Stripe", canvas.Object(), {static_cast<float>(i) / 12.0f + 1.0f / 24.0f, 0.5f}, {90, 1920});
            stripe.color = i % 2 == 0 ? Color::White() : Color{0.95f, 0.85f, 0.55f, 1};
        }
    }
    // The pixels of a screen rectangle, row by row.
    std::vector<Pixel> PixelsIn(const platform::Rect& area) const {
        std::vector<Pixel> pixels;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
                pixels.push_back(At({static_cast<float>(x), static_cast<float>(y)}));
            }
        }
        return pixels;
    }
};

TEST_P(FloatingLabelTest, ANewerLabelCoversTheOlderOneAndItsTextStandsOnItsPlate) {
    MakeGround(MakeCanvas("Ground", -1));
    platform::Canvas& layer = MakeCanvas("Labels");
    layer.firstChildOnTop = true;
    platform::TextLabel& older = MakeFloatingLabel(layer, "Older", "+$6");
    platform::TextLabel& newer = MakeFloatingLabel(layer, "Newer", "+$36");
    newer.Object().SetAsFirstSibling();
    // Where the newer label's text is drawn: its lines, a little in from their ends.
    const platform::Rect lines = Ui().DrawList().back().textRect;
    ASSERT_GT(lines.width, 100.0f);
    const platform::Rect inside{lines.x + 4, lines.y + 4, lines.width - 8, lines.height - 8};

    older.Object().SetActive(false);
    Draw();
    const std::vector<Pixel> alone = PixelsIn(inside);
    older.Object().SetActive(true);
    Draw();
    const std::vector<Pixel> both = PixelsIn(inside);
    ASSERT_EQ(alone.size(), both.size());
    // Nothing of the older label shows through: "+$36" does not read "+$366".
    float mixed = 0.0f;
    for (std::size_t i = 0; i < alone.size(); ++i) {
        mixed = std::max(mixed, Distance(alone[i], Color{both[i].r, both[i].g, both[i].b, 1}));
    }
    EXPECT_LT(mixed, 0.03f);

    // The text against what is behind its glyphs (the pixels of its lines that are not the text's own): far above
    // 4.5:1 on the light ground.
    std::vector<float> behind;
    int text = 0;
    const Pixel white{1, 1, 1};
    for (const Pixel& p : both) {
        if (Distance(p, Color::White()) < 0.1f) {
            ++text;
        } else if (Distance(p, Color::White()) > 0.3f) {
            behind.push_back(Luminance(p));
        }
    }
    ASSERT_GT(text, 300);
    ASSERT_GT(behind.size(), 300u);
    std::nth_element(behind.begin(), behind.begin() + static_cast<std::ptrdiff_t>(behind.size() / 2), behind.end());
    const float median = behind[behind.size() / 2];
    EXPECT_GE((1.0f + 0.05f) / (median + 0.05f), 4.5f);
    EXPECT_GE(Contrast(white, Pixel{0.08f, 0.09f, 0.14f}), 4.5f);
}

TEST_P(FloatingLabelTest, OlderLabelsShowWhereverTheNewerOnesLeaveThemUncovered) {
    // Small older labels wholly on the newest one's plate change no pixel of the frame; an older one standing out
    // a few pixels below it still shows there.
    MakeGround(MakeCanvas("Ground", -1));
    platform::Canvas& layer = MakeCanvas("Labels");
    layer.firstChildOnTop = true;
    std::vector<platform::TextLabel*> hidden;
    for (const char* name : {"Hidden1", "Hidden2", "Hidden3"}) {
        hidden.push_back(&MakeFloatingLabel(layer, name, "+$6", {}, 40));
    }
    platform::TextLabel& below = MakeFloatingLabel(layer, "Below", "+$36", {0, -16});
    platform::TextLabel& newest = MakeFloatingLabel(layer, "Newest", "+$36");
    newest.Object().SetAsFirstSibling();
    const auto frame = [&] {
        Draw();
        return backend->Captured().Pixels();
    };
    const auto show = [&](bool olderHidden, bool olderBelow) {
        for (platform::TextLabel* label : hidden) {
            label->Object().SetActive(olderHidden);
        }
        below.Object().SetActive(olderBelow);
    };
    show(false, false);
    const auto alone = frame();
    show(true, false);
    EXPECT_TRUE(frame() == alone) << "a label wholly under a newer one's plate showed";

    show(false, false);
    Draw();
    const platform::Rect lines = Ui().DrawList().back().textRect;
    // The strip just under the newest label's plate, where only the one below reaches.
    const platform::Rect strip{lines.x + 20, lines.y - 15, lines.width - 40, 5};
    const std::vector<Pixel> without = PixelsIn(strip);
    show(true, true);
    Draw();
    const std::vector<Pixel> with = PixelsIn(strip);
    ASSERT_EQ(with.size(), without.size());
    int changed = 0;
    for (std::size_t i = 0; i < with.size(); ++i) {
        changed += Distance(with[i], Color{without[i].r, without[i].g, without[i].b, 1}) > 0.3f ? 1 : 0;
    }
    // Its dark plate fills much of the strip (its rounded ends and soft edge less).
    EXPECT_GT(changed, static_cast<int>(with.size() / 4));
}

TEST_P(FloatingLabelTest, ALabelOverAnOpaquePanelIsDrawnOverIt) {
    // The panel lies under the labels: its mark in the depth (which keeps the scene from shading under it) must
    // not hide a label drawn after it.
    platform::Canvas& ground = MakeCanvas("Ground", -1);
    platform::Image& panel = MakeImage("Panel", ground.Object(), {0.5f, 0.5f}, {800, 400});
    panel.color = Color{0.2f, 0.6f, 0.3f, 1};
    platform::Canvas& layer = MakeCanvas("Labels");
    MakeFloatingLabel(layer, "Label", "+$200");
    Draw();
    const platform::Rect lines = Ui().DrawList().back().textRect;
    int text = 0;
    for (const Pixel& p : PixelsIn(lines)) {
        text += Distance(p, Color::White()) < 0.1f ? 1 : 0;
    }
    EXPECT_GT(text, 300);
}

INSTANTIATE_TEST_SUITE_P(PictureOrGlyphs, FloatingLabelTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "KeptPicture" : "GlyphByGlyph";
                         });

TEST_F(GlRendererTest, TheSceneShowsWhereverTheInterfaceIsNotOpaque) {
    // A red ground fills the view. An opaque rounded panel, a half-filled opaque bar and a see-through image lie
    // over it: the scene must still show in the panel's cut corners, past the bar's fill and through the glass.
    MakeCamera({0, 10, 0.01f}, {0, 0, 0});
    MakeMesh(MeshShape::Plane, {0, 0, 0}, Color{0.8f, 0.1f, 0.1f, 1}, {100, 1, 100});
    platform::Canvas& canvas = MakeCanvas();
    const auto [panel, bar] = MakePanelAndBar(canvas);
    platform::Image& glass = MakeImage("Glass", canvas.Object(), {0.5f, 0.3f}, {400, 200});
    glass.color = Color{0.1f, 0.2f, 0.7f, 0.5f};
    Draw();
    const auto reddish = [](Pixel p) { return p.r > 0.5f && p.g < 0.3f && p.b < 0.3f; };
    const Vector2 panelCentre{270, 672};
    EXPECT_LT(Distance(At(panelCentre), panel.color), 0.03f);
    EXPECT_TRUE(reddish(At(panelCentre + Vector2{-98, 48})));  // the rounded-away corner
    EXPECT_LT(Distance(At({220, 480}), bar.color), 0.03f);
    EXPECT_TRUE(reddish(At({320, 480})));  // past the fill
    const Pixel through = At({270, 288});  // red and blue, none of the sky's green
    EXPECT_GT(through.r, 0.3f);
    EXPECT_LT(through.g, 0.3f);
    EXPECT_GT(through.b, 0.3f);
}

TEST_F(GlRendererTest, AMirroredMeshHidesWhatIsInsideItAsAPlainOneDoes) {
    // A negative scale turns a shape inside out. Each red box holds a blue one: drawn with only its far side, the
    // mirrored box would let the blue one show through.
    platform::Camera& camera = MakeCamera({0, 14, -14}, {0, 0, 0});
    const Color red{0.8f, 0.1f, 0.1f, 1};
    const Color blue{0.1f, 0.1f, 0.8f, 1};
    for (const float x : {-3.0f, 3.0f}) {
        platform::MeshRenderer& outer = MakeMesh(MeshShape::Box, {x, 0, 0}, red, {2.5f, 2.5f, 2.5f});
        if (x > 0.0f) {
            outer.Object().SetLocalScale({-1, 1, 1});
        }
        MakeMesh(MeshShape::Box, {x, 0, 0}, blue, {1.5f, 1.5f, 1.5f});
    }
    Draw();
    for (const float x : {-3.0f, 3.0f}) {
        for (const Vector3 side : {Vector3{0, 1.25f, 0}, Vector3{0, 0, -1.25f}}) {
            const Vector3 onScreen = camera.WorldToScreenPoint(Vector3{x, 0, 0} + side);
            const Pixel p = At({onScreen.x, onScreen.y});
            EXPECT_GT(p.r, 0.4f) << x;
            EXPECT_LT(p.b, 0.3f) << x;
        }
    }
}

}  // namespace
}  // namespace corvalen::testing

// The fare labels belong to the world: in a real window of every landscape shape, a label laid across an upgrade
// panel is drawn where it lies over the world and not at all over the panel, whose name and cost stay whole; and a
// new fare's label covers the older ones of its station instead of mixing with them into another number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Templates.h"
#include "platform/math/Vector3.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "scenes/SceneCatalog.h"
#include "support/OffscreenBackend.h"
#include "train/FareLabelTemplate.h"

namespace corvalen {
namespace {

struct Shape {
    int width;
    int height;
};

class FareLabelLayerTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        SceneCatalog::RegisterAll(engine);
        engine.Scenes().LoadSceneAsync("Main");
        std::string error;
        backend = testing::OpenOffscreenBackend(engine, error, GetParam().width, GetParam().height);
        ASSERT_NE(backend, nullptr) << error;
        for (int frame = 0; frame < 3; ++frame) {
            ASSERT_TRUE(backend->RunFixedFrame(1.0f / 60));
        }
        // Nothing moves from here on, so two frames differ only by what a test changes between them.
        engine.GetTime().SetTimeScale(0.0f);
    }
    void TearDown() override { backend.reset(); }

    const platform::Screenshot& Frame() {
        backend->CaptureNextFrame();
        EXPECT_TRUE(backend->RunFixedFrame(1.0f / 60));
        return backend->Captured();
    }

    platform::Engine engine;
    std::unique_ptr<platform::SdlBackend> backend;
};

// How many pixels of a screen rectangle (origin bottom-left) differ between two frames by more than tolerance in a
// channel of 0..255.
int Changed(const platform::Screenshot& a, const platform::Screenshot& b, const platform::Rect& area, int tolerance) {
    int changed = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            if (x < 0 || y < 0 || x >= a.Width() || y >= a.Height()) {
                continue;
            }
            const std::size_t at = (static_cast<std::size_t>(a.Height() - 1 - y) * static_cast<std::size_t>(a.Width()) +
                                    static_cast<std::size_t>(x)) *
                                   4;
            for (std::size_t c = 0; c < 3; ++c) {
                if (std::abs(static_cast<int>(a.Pixels()[at + c]) - static_cast<int>(b.Pixels()[at + c])) > tolerance) {
                    ++changed;
                    break;
                }
            }
        }
    }
    return changed;
}

TEST_P(FareLabelLayerTest, ALabelAcrossAnUpgradePanelIsDrawnUnderIt) {
    platform::SceneObject* layer = engine.FindObject("FareLabels");
    platform::SceneObject* panel = engine.FindObject("TicketPanel");
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(panel, nullptr);
    const platform::Rect panelRect = platform::UiRect::ScreenRectOf(*panel);
    const platform::Screenshot without = Frame();

    // A grown, opaque label whose middle sits on the panel's top edge, over the panel's name.
    platform::SceneObject* label = platform::Templates::Of(engine).Instantiate(FareLabelTemplate::Name, layer);
    ASSERT_NE(label, nullptr);
    label->SetLocalScale(platform::Vector3::One());
    label->GetComponent<platform::TextLabel>()->SetText("+$8888");
    auto* rect = label->GetComponent<platform::UiRect>();
    ASSERT_TRUE(rect->SetScreenPosition({panelRect.Centre().x, panelRect.y + panelRect.height}));
    const platform::Screenshot with = Frame();

    const platform::Rect labelRect = rect->ScreenRect();
    ASSERT_GT(labelRect.height, 10.0f);
    // The label's upper half, over the world, is drawn; under its lower half (clear of the panel's rounded corners
    // and a few pixels in from its softened edge) the panel, its name and its cost are drawn over it: only what the
    // panel's own see-through part lets show of anything under it may change there.
    const platform::Rect overWorld{labelRect.x, panelRect.y + panelRect.height + 2.0f, labelRect.width,
                                   labelRect.y + labelRect.height - (panelRect.y + panelRect.height) - 2.0f};
    const float corner = 0.2f * panelRect.width;
    const platform::Rect overPanel{panelRect.x + corner, labelRect.y, panelRect.width - 2.0f * corner,
                                   panelRect.y + panelRect.height - 3.0f - labelRect.y};
    const float seeThrough = 1.0f - panel->GetComponent<platform::Image>()->color.a;
    ASSERT_LT(seeThrough, 0.25f);
    const int showing = static_cast<int>(seeThrough * 255.0f) + 3;
    EXPECT_GT(Changed(without, with, overWorld, showing), static_cast<int>(overWorld.width * overWorld.height * 0.05f));
    EXPECT_EQ(Changed(without, with, overPanel, showing), 0);
}

TEST_P(FareLabelLayerTest, ANewFareLabelCoversTheOlderOnesOfItsStation) {
    platform::SceneObject* layer = engine.FindObject("FareLabels");
    ASSERT_NE(layer, nullptr);
    const platform::Vector2 at{GetParam().width * 0.5f, GetParam().height * 0.55f};
    // Shown as the stations show them: the newest moves to the first place among its siblings.
    const auto show = [&](const char* text) -> platform::SceneObject* {
        platform::SceneObject* label = platform::Templates::Of(engine).Instantiate(FareLabelTemplate::Name, layer);
        if (label != nullptr) {
            label->SetLocalScale(platform::Vector3::One());
            label->GetComponent<platform::TextLabel>()->SetText(text);
            label->GetComponent<platform::UiRect>()->SetScreenPosition(at);
            label->SetAsFirstSibling();
        }
        return label;
    };
    // Each in a frame of its own, as fares come, so each has its first frame (and its place) in turn.
    platform::SceneObject* older = show("+$6");
    ASSERT_NE(older, nullptr);
    Frame();
    platform::SceneObject* newer = show("+$36");
    ASSERT_NE(newer, nullptr);
    Frame();
    older->SetActive(false);
    const platform::Screenshot alone = Frame();
    older->SetActive(true);
    const platform::Screenshot both = Frame();
    // Across the newer label's text, a few pixels in from its ends, nothing of the older label shows.
    const platform::Rect rect = newer->GetComponent<platform::UiRect>()->ScreenRect();
    const float fontPixels = rect.height * 54.0f / 80.0f;
    const platform::Rect text{at.x - fontPixels * 0.9f, at.y - fontPixels * 0.3f, fontPixels * 1.8f, fontPixels * 0.6f};
    EXPECT_EQ(Changed(alone, both, text, 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Landscape, FareLabelLayerTest,
                         ::testing::Values(Shape{1920, 1080}, Shape{2400, 1080}, Shape{1000, 560}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace corvalen

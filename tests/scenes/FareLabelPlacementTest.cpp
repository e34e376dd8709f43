// The fare labels of the real world scenes: in every camera view a label pops up over the station that paid,
// projected with the view that is showing, and its dark rim keeps it readable on every ground.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "interface/CamController.h"
#include "platform/scene/Camera.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "scenes/SceneCatalog.h"
#include "progress/WorldPalette.h"
#include "support/Contrast.h"
#include "support/EngineFixture.h"
#include "train/FareLabelTemplate.h"
#include "train/StationsController.h"

namespace corvalen::testing {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

class FareLabelPlacementTest : public EngineFixture {
protected:
    FareLabelPlacementTest() { SceneCatalog::RegisterAll(engine); }

    void Open(const char* scene) {
        engine.Scenes().LoadSceneAsync(scene);
        StepFrames(3);
    }

    // The labels being shown, newest first (a new label goes to the front of its layer).
    std::vector<SceneObject*> ShownLabels() {
        std::vector<SceneObject*> shown;
        SceneObject* layer = engine.FindObject("FareLabels");
        if (layer == nullptr) {
            ADD_FAILURE() << "no fare label layer";
            return shown;
        }
        for (SceneObject* child : layer->Children()) {
            if (child->ActiveSelf() && child->GetComponent<platform::TextLabel>() != nullptr) {
                shown.push_back(child);
            }
        }
        return shown;
    }

    // Runs until a fare shows a label (a new one, or a parked one taken again: either starts opaque and fades),
    // and returns it, or nullptr after a minute of play.
    SceneObject* NextLabel() {
        std::map<SceneObject*, float> alphas;
        for (SceneObject* label : ShownLabels()) {
            alphas[label] = label->GetComponent<platform::TextLabel>()->color.a;
        }
        for (int frame = 0; frame < 3600; ++frame) {
            Step();
            for (SceneObject* label : ShownLabels()) {
                const float alpha = label->GetComponent<platform::TextLabel>()->color.a;
                const auto seen = alphas.find(label);
                if (seen == alphas.end() || alpha > seen->second) {
                    return label;
                }
                seen->second = alpha;
            }
        }
        return nullptr;
    }
};

TEST_F(FareLabelPlacementTest, ALabelPopsUpOverThePayingStationInEveryCameraView) {
    Open("Main");
    CamController* cams = engine.FindComponents<CamController>().front();
    ASSERT_EQ(cams->allCameraViewed.size(), 3u);
    const SceneObject& station = StationsController::Instance->allStation.front()->Object();  // the only one bought
    const platform::Camera* ride = cams->allCameraViewed.front();
    for (std::size_t view = 0; view < cams->allCameraViewed.size(); ++view) {
        SCOPED_TRACE("view " + std::to_string(view + 1));
        const platform::Camera* showing = platform::Camera::Main(engine);
        ASSERT_EQ(showing, cams->allCameraViewed[view]);
        SceneObject* label = NextLabel();
        ASSERT_NE(label, nullptr) << "no fare in a minute";
        const platform::Vector3 expected = showing->WorldToScreenPoint(station.Position());
        const Vector2 at = label->GetComponent<platform::UiRect>()->ScreenPosition();
        // The first view rides with the train, which has moved on by a frame since the fare.
        const float slack = view == 0 ? 6.0f : 0.5f;
        EXPECT_NEAR(at.x, expected.x, slack);
        EXPECT_NEAR(at.y, expected.y, slack);
        EXPECT_GT(expected.z, 0.0f) << "the station is behind the camera";
        if (view > 0) {
            // Where the ride camera would have put it is somewhere else entirely.
            const platform::Vector3 wrong = ride->WorldToScreenPoint(station.Position());
            EXPECT_GT(std::hypot(wrong.x - at.x, wrong.y - at.y), 50.0f);
        }
        cams->CamChange();
        Step();
    }
}

TEST_F(FareLabelPlacementTest, TheRimKeepsTheTextReadableOnEveryGroundOfBothWorlds) {
    Open("Main");
    SceneObject* label = NextLabel();
    ASSERT_NE(label, nullptr);
    const platform::TextLabel& text = *label->GetComponent<platform::TextLabel>();
    EXPECT_GE(text.outlineWidth, 0.06f);
    const Color rim = text.outlineColor;
    EXPECT_EQ(rim.a, 1.0f);
    // The text stands on a plate in the rim's colour, drawn from a kept picture of its text: behind its glyphs there
    // is only the plate, whatever lies beneath (older labels included), at well above 4.5:1.
    EXPECT_GT(text.backingPadding, 0.0f);
    EXPECT_TRUE(text.cachedPicture);
    EXPECT_GE(Contrast(Color::White(), rim), 4.5f);
    // The rim meets whatever lies beneath: every ground, wagon, station and roof colour.
    for (int world = 1; world <= 2; ++world) {
        const WorldPalette palette = WorldPalette::Of(world);
        for (const Color under : {palette.ground, palette.wagon, palette.accent, palette.station, palette.tree}) {
            EXPECT_TRUE(Contrast(Color::White(), under) >= 3.0f || Contrast(rim, under) >= 3.0f)
                << "world " << world << " " << under.r << "," << under.g << "," << under.b;
        }
    }
}

}  // namespace
}  // namespace corvalen::testing

// The world fixture on the test track.
#pragma once

#include "platform/core/TemplateOrigin.h"
#include "platform/core/Templates.h"
#include "support/TestTrackScene.h"
#include "support/WorldFixture.h"
#include "train/StationsController.h"
#include "train/TrainController.h"

namespace corvalen::testing {

// Extends the world fixture with the test track, whose scene is registered before a test calls
// Start(). The accessors look up each controller's static Instance on every call, so they need a
// loaded scene and follow a world switch to the new one.
class TrackFixture : public WorldFixture {
protected:
    TrackFixture() { TestTrackScene::Register(engine); }

    TrainController& train() { return *TrainController::Instance; }
    StationsController& stations() { return *StationsController::Instance; }
    Station& StationAt(int index) { return *stations().allStation[static_cast<std::size_t>(index)]; }
    Vagon& WagonAt(int index) { return *train().allVagons[static_cast<std::size_t>(index)]; }
    // Matches on template name, so other templated objects in the scene are not counted.
    int LiveLabels() {
        int count = 0;
        for (auto* object : engine.FindComponents<platform::TemplateOrigin>()) {
            count += object->TemplateName() == Station::LabelTemplate ? 1 : 0;
        }
        return count;
    }
};

}  // namespace corvalen::testing

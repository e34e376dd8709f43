// Each row of the world table is a world of its own in the real scenes: its scene is registered and builds its
// number, its look and every world's button in the table's order, and the start-up scene opens it only once the
// player level does.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "economy/SaveKeys.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "progress/WorldController.h"
#include "progress/WorldTable.h"
#include "progress/WorldUiConainer.h"
#include "scenes/SceneCatalog.h"
#include "support/EngineFixture.h"

namespace corvalen::testing {
namespace {

class WorldTableTest : public EngineFixture {
protected:
    WorldTableTest() { SceneCatalog::RegisterAll(engine); }

    void OpenThroughStartUp(int lastWorld, int playerLevel) {
        engine.Prefs().SetInt(SaveKeys::LastWorld().name, lastWorld);
        engine.Prefs().SetInt(SaveKeys::CurLvlPlayer().name, playerLevel);
        engine.Scenes().LoadSceneAsync(SceneCatalog::Loader);
        StepFrames(3);
    }

    std::string ButtonText(int world) {
        platform::SceneObject* button = platform::UiSystem::Of(engine).FindElement(WorldTable::ButtonName(world));
        if (button == nullptr) {
            return "(no button)";
        }
        return button->GetComponent<WorldUiConainer>()->ButtonSelectedLabel->Text();
    }
};

TEST_F(WorldTableTest, EveryRowBuildsItsWorldWithItsLookAndEveryWorldsButtonInTheTablesOrder) {
    ASSERT_GE(WorldTable::Count, 2);
    for (const WorldRow& row : WorldTable::Rows) {
        SCOPED_TRACE(row.scene);
        ASSERT_TRUE(engine.Scenes().IsRegistered(row.scene));
        // The highest level any world needs, so every button can be chosen.
        int open = 1;
        for (const WorldRow& other : WorldTable::Rows) {
            open = std::max(open, other.openingLevel);
        }
        engine.Prefs().SetInt(SaveKeys::CurLvlPlayer().name, open);
        engine.Scenes().LoadSceneAsync(row.scene);
        Step();

        ASSERT_NE(WorldController::Instance, nullptr);
        EXPECT_EQ(WorldController::Instance->CurrentIdWorld, row.id);
        EXPECT_EQ(WorldController::Instance->WorldIdLabel->Text(), std::to_string(row.id));
        const platform::SceneObject* ground = engine.FindObject("Ground");
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->GetComponent<platform::MeshRenderer>()->color, row.palette.ground);

        // The display's y grows upwards: each button lies under the one before it.
        float above = std::numeric_limits<float>::max();
        for (const WorldRow& other : WorldTable::Rows) {
            EXPECT_EQ(ButtonText(other.id), other.id == row.id ? "Selected" : "Choise") << other.id;
            const auto centre = platform::UiSystem::Of(engine).ScreenCentreOf(WorldTable::ButtonName(other.id));
            ASSERT_TRUE(centre.has_value());
            EXPECT_LT(centre->y, above) << "world " << other.id << "'s button is not under the one before it";
            above = centre->y;
        }
    }
}

TEST_F(WorldTableTest, AWorldsButtonAndTheStartUpSceneWaitForTheLevelItsRowOpensAt) {
    for (const WorldRow& row : WorldTable::Rows) {
        if (row.openingLevel <= 1) {
            continue;  // open from the start
        }
        SCOPED_TRACE(row.scene);
        OpenThroughStartUp(row.id, row.openingLevel - 1);
        EXPECT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{WorldTable::Rows.front().scene}));
        EXPECT_EQ(ButtonText(row.id), "need \n " + std::to_string(row.openingLevel) + " lvl.");

        OpenThroughStartUp(row.id, row.openingLevel);
        EXPECT_EQ(engine.Scenes().LoadedNames(), (std::vector<std::string>{row.scene}));
        EXPECT_EQ(ButtonText(row.id), "Selected");
    }
}

}  // namespace
}  // namespace corvalen::testing

// The world scene's upgrade panels come from the upgrade kinds' rows: one panel a kind, left to right in the
// rows' order, named after its kind, mirroring its kind's level with its title, selling up to its cap at its
// kind's price, and the kind's level saved under its key in each world.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "economy/GameController.h"
#include "economy/SaveKeys.h"
#include "economy/UpgradeKinds.h"
#include "interface/UpgradeContainer.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "progress/WorldTable.h"
#include "scenes/SceneCatalog.h"
#include "support/EngineFixture.h"

namespace corvalen::testing {
namespace {

class UpgradePanelsTest : public EngineFixture {
protected:
    UpgradePanelsTest() { SceneCatalog::RegisterAll(engine); }

    UpgradeContainer* Panel(const UpgradeKind& kind) {
        platform::SceneObject* object = platform::UiSystem::Of(engine).FindElement(std::string(kind.name) + "Panel");
        return object != nullptr ? object->GetComponent<UpgradeContainer>() : nullptr;
    }
};

TEST_F(UpgradePanelsTest, EachKindsRowIsAPanelInItsPlaceWithItsTitleCapAndPrice) {
    engine.Scenes().LoadSceneAsync(WorldTable::Rows.front().scene);
    Step();
    GameController& game = *GameController::Instance;
    const SavedStateCheck::Bounds bounds = SavedStateCheck::SceneBounds();
    float left = -std::numeric_limits<float>::max();
    int level = 2;
    for (const UpgradeKind& kind : UpgradeKinds::Rows()) {
        SCOPED_TRACE(kind.name);
        UpgradeContainer* panel = Panel(kind);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->curUpgrade, kind.kind);
        EXPECT_EQ(panel->maxLevel, static_cast<float>(UpgradeKinds::Cap(kind, bounds)));
        EXPECT_GT(panel->maxLevel, 2.0f);
        const auto centre = platform::UiSystem::Of(engine).ScreenCentreOf(std::string(kind.name) + "Buy");
        ASSERT_TRUE(centre.has_value());
        EXPECT_GT(centre->x, left) << "not right of the panel before it";
        left = centre->x;

        // Each kind at a level of its own, so a panel that read another kind's level would show it.
        game.*kind.level = level;
        game.AddMoney(0.0);
        EXPECT_EQ(panel->curLevel, static_cast<float>(level));
        EXPECT_EQ(panel->mainLabel->Text(),
                  std::string(kind.title) + " \n<size=30> " + std::to_string(level) + " LVL.");
        EXPECT_EQ(panel->GetCost(), static_cast<double>(game.CostOf(kind)));
        EXPECT_GT(panel->GetCost(), 3.0);  // above level 1, the row's formula and not the flat price
        ++level;
    }
}

TEST_F(UpgradePanelsTest, EachKindsLevelIsSavedUnderItsKeyInEveryWorldAndReadBack) {
    for (const WorldRow& world : WorldTable::Rows) {
        SCOPED_TRACE(world.scene);
        // Every world open, so no world's levels are held back.
        engine.Prefs().SetInt(SaveKeys::CurLvlPlayer().name, WorldTable::Rows.back().openingLevel);
        engine.Scenes().LoadSceneAsync(world.scene);
        Step();
        GameController& game = *GameController::Instance;
        int level = 2;
        for (const UpgradeKind& kind : UpgradeKinds::Rows()) {
            game.*kind.level = level++;
        }
        game.SavePrefs();
        level = 2;
        for (const UpgradeKind& kind : UpgradeKinds::Rows()) {
            EXPECT_EQ(engine.Prefs().GetInt(kind.key(world.id).name, 0), level) << kind.name;
            game.*kind.level = 1;
            ++level;
        }
        game.LoadPrefs();
        level = 2;
        for (const UpgradeKind& kind : UpgradeKinds::Rows()) {
            EXPECT_EQ(game.*kind.level, level++) << kind.name;
        }
    }
}

}  // namespace
}  // namespace corvalen::testing

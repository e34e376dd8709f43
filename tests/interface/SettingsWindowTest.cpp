// The settings window of the real world scene: its button opens it modal like the other windows, its export
// and import buttons ask the platform's save transfer and show the answer, and it closes again.
#include "interface/SettingsWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interface/Window.h"
#include "interface/WindowsController.h"
#include "platform/locale/Culture.h"
#include "platform/locale/DateTime.h"
#include "platform/services/SaveTransferService.h"
#include "platform/store/MemoryPreferencesBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/GameSession.h"

namespace corvalen {
namespace {

// Answers each request with a line of its own, at once or when told.
class RecordingTransfer final : public platform::SaveTransferService {
public:
    std::vector<std::string> calls;
    bool answerLater = false;
    Done pending;

    void Export(Done done) override { Answer("export", std::move(done)); }
    void Import(Done done) override { Answer("import", std::move(done)); }
    std::string Where() const override { return "/saves/corvalen-save.json"; }

private:
    void Answer(const std::string& what, Done done) {
        calls.push_back(what);
        if (answerLater) {
            pending = std::move(done);
        } else {
            done(what == "export", what + " answered");
        }
    }
};

class SettingsWindowTest : public ::testing::Test {
protected:
    testing::GameSession session{std::make_unique<platform::MemoryPreferencesBackend>(),
                                 platform::Culture::Invariant(), *platform::DateTime::FromFields(2026, 1, 1, 8)};

    platform::UiSystem& Ui() { return platform::UiSystem::Of(session.Engine()); }

    SettingsWindow& Settings() { return *session.Engine().FindComponents<SettingsWindow>().front(); }

    std::string StatusShown() {
        const platform::SceneObject* status = Ui().FindElement("SettingsStatus");
        return status != nullptr ? status->GetComponent<platform::TextLabel>()->Text() : "(no status label)";
    }

    void Open() {
        ASSERT_TRUE(session.Press("SettingsButton"));
        session.Frames(30);
    }
};

TEST_F(SettingsWindowTest, TheButtonOpensTheWindowOverEveryOtherControl) {
    auto transfer = std::make_shared<RecordingTransfer>();
    session.Engine().AddService<platform::SaveTransferService>(transfer);
    ASSERT_NE(WindowsController::Instance->Settings, nullptr);
    EXPECT_FALSE(WindowsController::Instance->Settings->IsOpen());
    Open();
    EXPECT_TRUE(WindowsController::Instance->Settings->IsOpen());
    EXPECT_EQ(StatusShown(), "Export writes and Import reads\n/saves/corvalen-save.json");

    // Modal: every button of the display lies under the backdrop or the window.
    int covered = 0;
    for (platform::Button* button : session.Engine().FindComponents<platform::Button>()) {
        platform::SceneObject& object = button->Object();
        const platform::Canvas* canvas = platform::UiRect::LayoutOf(object).canvas;
        if (canvas == nullptr || canvas->Object().Name() != "Hud" || !platform::UiRect::IsShown(object)) {
            continue;
        }
        const platform::SceneObject* cover = Ui().CoverOf(object);
        ASSERT_NE(cover, nullptr) << object.Name() << " can be pressed under the settings window";
        ++covered;
    }
    EXPECT_GE(covered, 10);  // four panels, two worlds, camera, settings, time travel, doubled speed
    // A touch on a panel's button lands on the backdrop: nothing is bought, though the money would cover it.
    ASSERT_GE(session.Game().curMoney, 3.0);
    ASSERT_TRUE(session.Press("TicketBuy"));
    EXPECT_EQ(session.Game().curLvlTicket, 1);

    ASSERT_TRUE(session.Press("SettingsClose"));
    session.Frames(30);
    EXPECT_FALSE(WindowsController::Instance->Settings->IsOpen());
    EXPECT_EQ(Ui().CoverOf(*Ui().FindElement("TicketBuy")), nullptr);
}

TEST_F(SettingsWindowTest, ExportAndImportAskTheTransferAndShowItsAnswer) {
    auto transfer = std::make_shared<RecordingTransfer>();
    session.Engine().AddService<platform::SaveTransferService>(transfer);
    Open();
    ASSERT_TRUE(session.Press("SettingsExport"));
    EXPECT_EQ(transfer->calls, (std::vector<std::string>{"export"}));
    EXPECT_EQ(StatusShown(), "export answered");
    ASSERT_TRUE(session.Press("SettingsImport"));
    EXPECT_EQ(transfer->calls, (std::vector<std::string>{"export", "import"}));
    EXPECT_EQ(StatusShown(), "import answered");
    EXPECT_TRUE(WindowsController::Instance->Settings->IsOpen());
}

TEST_F(SettingsWindowTest, AnAnswerThatComesAfterTheWindowIsGoneIsDropped) {
    auto transfer = std::make_shared<RecordingTransfer>();
    transfer->answerLater = true;
    session.Engine().AddService<platform::SaveTransferService>(transfer);
    Open();
    ASSERT_TRUE(session.Press("SettingsImport"));
    ASSERT_TRUE(transfer->pending);
    EXPECT_EQ(StatusShown(), "Export writes and Import reads\n/saves/corvalen-save.json");
    // An import restarts the world: the window goes with the old one before a late answer comes.
    session.Engine().Scenes().LoadSceneAsync("Main");
    session.Frames(3);
    transfer->pending(true, "late");
    EXPECT_NE(StatusShown(), "late");
}

TEST_F(SettingsWindowTest, WithoutATransferTheWindowSaysSo) {
    Open();
    EXPECT_EQ(StatusShown(), "This version of the game cannot export or import saves.");
    ASSERT_TRUE(session.Press("SettingsExport"));
    EXPECT_EQ(StatusShown(), "This version of the game cannot export or import saves.");
}

}  // namespace
}  // namespace corvalen

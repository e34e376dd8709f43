// The whole game in this process with a real (offscreen) window: SDL's own events, pushed into its queue as the
// operating system would, play it through the event pump, the interface and the game's buttons.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "economy/GameController.h"
#include "economy/SaveKeys.h"
#include "platform/core/Engine.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalSocialNetwork.h"
#include "platform/base/Log.h"
#include "platform/store/Preferences.h"
#include "platform/services/RecordingLocalNotifications.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "platform/ui/UiSystem.h"
#include "platform/sdl/SdlBackend.h"
#include "progress/WorldController.h"
#include "scenes/SceneCatalog.h"
#include "support/OffscreenBackend.h"
#include "support/TempFolder.h"

namespace corvalen {
namespace {

namespace fs = std::filesystem;

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override {
        backend.reset();
        engine.reset();
    }

    std::unique_ptr<platform::Preferences> Store() const {
        return std::make_unique<platform::Preferences>(
            std::make_unique<platform::SqlitePreferencesBackend>((folder / "prefs.sqlite").string()));
    }

    // The game as the application starts it, in world scene, playing until that world runs.
    void Start(const std::string& scene) {
        engine = std::make_unique<platform::Engine>();
        engine->SetPreferences(Store());
        engine->AddService<platform::LocalNotifications>(
            std::make_shared<platform::RecordingLocalNotifications>(engine->GetClock()));
        engine->AddService<platform::Analytics>(std::make_shared<platform::LocalAnalytics>());
        engine->AddService<platform::SocialNetwork>(std::make_shared<platform::LocalSocialNetwork>(*engine));
        SceneCatalog::RegisterAll(*engine);
        engine->Scenes().LoadSceneAsync(scene);
        std::string error;
        backend = testing::OpenOffscreenBackend(*engine, error);
        ASSERT_NE(backend, nullptr) << error;
        for (int frame = 0; frame < 3; ++frame) {
            ASSERT_TRUE(backend->RunFixedFrame(1.0f / 60));
        }
        ASSERT_NE(GameController::Instance, nullptr);
    }

    // A left click on a control, as SDL reports one: down in one frame, up in the next, in window points.
    void Click(const std::string& control) {
        const std::optional<platform::Vector2> centre = platform::UiSystem::Of(*engine).ScreenCentreOf(control);
        ASSERT_TRUE(centre.has_value()) << control;
        platform::SdlWindow& window = backend->Window();
        const int x = static_cast<int>(centre->x / window.PixelsPerPointX());
        const int y =
            static_cast<int>((static_cast<float>(window.PixelHeight()) - centre->y) / window.PixelsPerPointY());
        for (const bool down : {true, false}) {
            SDL_Event event{};
            event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.windowID = window.Id();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
            SDL_PushEvent(&event);
            ASSERT_TRUE(backend->RunFixedFrame(1.0f / 60));
        }
    }
    void Press(SDL_Keycode symbol) {
        for (const bool down : {true, false}) {
            SDL_Event event{};
            event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.windowID = backend->Window().Id();
            event.key.keysym.sym = symbol;
            SDL_PushEvent(&event);
        }
    }
    void CloseWindow() {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = backend->Window().Id();
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&event);
    }

    // Removed after the game that saved in it has gone.
    testing::TempFolder temp{"corvalen-game"};
    const fs::path folder = temp.Path();
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::SdlBackend> backend;
};

TEST_F(GameWindowTest, AMouseClickOnTheTicketPanelsBuyButtonBuysALevel) {
    Start("Main");
    const double money = GameController::Instance->curMoney;
    Click("TicketBuy");
    EXPECT_EQ(GameController::Instance->curLvlTicket, 2);
    EXPECT_LT(GameController::Instance->curMoney, money);
    // A click beside the panels buys nothing more.
    Click("TopBar");
    EXPECT_EQ(GameController::Instance->curLvlTicket, 2);
}

TEST_F(GameWindowTest, AWindowClosedInTheMiddleOfAWorldSwitchStillSavesEverything) {
    Start("Main_2");
    Press(SDLK_SPACE);  // the debug credit
    ASSERT_TRUE(backend->RunFixedFrame(1.0f / 60));
    Click("World1Button");  // the switch begins: world 2 saves and asks, a frame later, for world 1
    ASSERT_NE(WorldController::Instance, nullptr);
    GameController::Instance->AddMoney(GameController::DebugCredit);  // earned after the switch's own save
    const double money = GameController::Instance->curMoney;
    ASSERT_GT(money, 2 * GameController::DebugCredit);
    // Closed before the next frame: nothing more is stepped, so world 1 is never built.
    CloseWindow();
    EXPECT_FALSE(backend->RunFixedFrame(1.0f / 60));
    EXPECT_EQ(WorldController::Instance->CurrentIdWorld, 2);
    // What the application does once the loop ends.
    engine->NotifyQuit();
    ASSERT_TRUE(engine->Prefs().Flush());
    backend.reset();
    engine.reset();

    const auto stored = Store();
    EXPECT_EQ(std::stod(stored->GetString(SaveKeys::CurMoney().name, "0")), money);
    EXPECT_NE(stored->GetString(SaveKeys::TimeWhenGameClose().name, ""), "");
}

}  // namespace
}  // namespace corvalen

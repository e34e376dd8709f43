// A game made without what only a player's eyes take in (the simulator's): no fare label, tap ripple or purchase
// burst is made, the windmills stand still, and the game plays exactly as the shown one does, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/GameController.h"
#include "interface/BurstEffect.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/ManualClock.h"
#include "platform/locale/Culture.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Camera.h"
#include "platform/store/MemoryPreferencesBackend.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneCatalog.h"
#include "train/Label.h"
#include "train/TapRipple.h"
#include "train/TapToSpeed.h"

namespace corvalen::testing {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// What the rules and the train came to in one frame, compared bit for bit between the two games.
struct State {
    double money = 0.0;
    int player = 0;
    int ticket = 0;
    int vagon = 0;
    int station = 0;
    bool levelUp = false;
    float tapBoost = 0.0f;
    float trainX = 0.0f;
    float trainZ = 0.0f;

    bool operator==(const State&) const = default;
};

struct Played {
    std::vector<State> frames;
    // The most of each effect shown in any one frame.
    std::size_t labels = 0;
    std::size_t ripples = 0;
    std::size_t bursts = 0;
    // Whether the windmills' blades turned.
    bool bladesTurned = false;
};

class Game {
public:
    explicit Game(bool presentation) {
        platform::Log::SetEcho(false);
        engine_->SetClock(
            std::make_unique<platform::ManualClock>(*platform::DateTime::FromFields(2026, 1, 1, 8), true));
        engine_->GetRandom().Seed(7);
        engine_->SetCulture(platform::Culture::Invariant());
        engine_->SetPreferences(
            std::make_unique<platform::Preferences>(std::make_unique<platform::MemoryPreferencesBackend>()));
        engine_->SetPresentation(presentation);
        SceneCatalog::RegisterAll(*engine_);
        engine_->Scenes().LoadSceneAsync("Main");
        Frames(3);
    }

    // Buys through the buttons, taps the ground, takes a level-up, and rides on while labels come and go.
    Played Play() {
        const platform::SceneObject& blades = *engine_->FindObject("Blades");
        const platform::Quaternion before = blades.Rotation();
        GameController::Instance->AddMoney(1.0e4);
        Frames(1);
        for (const char* control : {"StationBuy", "VagonBuy", "VagonBuy", "TicketBuy", "SpeedBuy"}) {
            EXPECT_TRUE(Press(control)) << control;
        }
        for (int tap = 0; tap < 5; ++tap) {
            Touch(TapPoint());
            Frames(20);
        }
        GameController::Instance->GetLevel();
        Frames(2);
        EXPECT_TRUE(Press("Collect"));
        Frames(60 * 40);
        const platform::Quaternion after = blades.Rotation();
        played_.bladesTurned = before.x != after.x || before.y != after.y || before.z != after.z || before.w != after.w;
        return played_;
    }

private:
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
        }
    }

    void Step() {
        engine_->Step(Frame);
        const GameController& game = *GameController::Instance;
        const platform::SceneObject* locomotive = engine_->FindObject("Locomotive");
        played_.frames.push_back(State{game.curMoney, game.curLvlPlayer, game.curLvlTicket, game.curLvlVagon,
                                       game.curLvlStation, game.levelUpState, TapToSpeed::Instance->_currentMult,
                                       locomotive != nullptr ? locomotive->Position().x : 0.0f,
                                       locomotive != nullptr ? locomotive->Position().z : 0.0f});
        played_.labels = std::max(played_.labels, Shown<Label>());
        played_.ripples = std::max(played_.ripples, Shown<TapRipple>());
        played_.bursts = std::max(played_.bursts, Shown<BurstEffect>());
    }

    // How many components of that kind are on objects being shown.
    template <class T>
    std::size_t Shown() const {
        std::size_t shown = 0;
        for (const T* component : engine_->FindComponents<T>()) {
            shown += component->Object().ActiveInHierarchy() ? 1 : 0;
        }
        return shown;
    }

    bool Press(const char* control) {
        const auto centre = platform::UiSystem::Of(*engine_).ScreenCentreOf(control);
        if (!centre) {
            return false;
        }
        Touch(platform::Vector2{static_cast<float>(centre->x), static_cast<float>(centre->y)});
        return true;
    }

    void Touch(platform::Vector2 point) {
        engine_->GetInput().QueueTouchDown(0, point);
        Step();
        engine_->GetInput().QueueTouchUp(0, point);
        Step();
    }

    // Over the middle of the ground, where the tap area lies between the camera and the track.
    platform::Vector2 TapPoint() const {
        const platform::Vector3 seen =
            platform::Camera::Main(*engine_)->WorldToScreenPoint(platform::Vector3{0.0f, 7.5f, 0.0f});
        return {seen.x, seen.y};
    }

    std::unique_ptr<platform::Engine> engine_ = std::make_unique<platform::Engine>();
    Played played_;
};

TEST(WithoutPresentationTest, NoLabelRippleBurstOrSpinIsMadeAndTheGamePlaysTheSame) {
    const Played shown = Game(true).Play();
    const Played bare = Game(false).Play();
    // The shown game made every kind of effect, so the bare one had each chance to make it.
    EXPECT_GT(shown.labels, 0u);
    EXPECT_GT(shown.ripples, 0u);
    EXPECT_GT(shown.bursts, 0u);
    EXPECT_TRUE(shown.bladesTurned);
    EXPECT_EQ(bare.labels, 0u);
    EXPECT_EQ(bare.ripples, 0u);
    EXPECT_EQ(bare.bursts, 0u);
    EXPECT_FALSE(bare.bladesTurned);
    ASSERT_EQ(shown.frames.size(), bare.frames.size());
    for (std::size_t i = 0; i < shown.frames.size(); ++i) {
        ASSERT_TRUE(shown.frames[i] == bare.frames[i]) << "the games part at frame " << i;
    }
    // The stretch bought what it pressed for, took the taps and earned fares, so the comparison covers them.
    const State& last = bare.frames.back();
    EXPECT_EQ(last.vagon, 3);
    EXPECT_EQ(last.station, 2);
    EXPECT_EQ(last.player, 2);
    EXPECT_TRUE(std::any_of(bare.frames.begin(), bare.frames.end(), [](const State& s) { return s.tapBoost > 0.0f; }));
    EXPECT_GT(last.money, bare.frames[20].money);
}

}  // namespace
}  // namespace corvalen::testing

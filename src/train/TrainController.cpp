// Speed composition and wagon purchases. countVagonsActive is not saved, so on the first frame it is moved
// past the wagons the saved wagon level has bought: the next purchase then reveals a wagon not yet bought,
// after a restart or a world switch alike.
#include "train/TrainController.h"

#include <cmath>
#include <string>

#include "creative/ControllerKreo.h"
#include "economy/GameController.h"
#include "economy/SaveKeys.h"
#include "economy/SavedStateCheck.h"
#include "platform/core/Engine.h"
#include "platform/base/Log.h"
#include "progress/WorldController.h"
#include "train/TapToSpeed.h"
#include "train/X2SpeedController.h"

namespace corvalen {

void TrainController::OnCreated() { PublishInstance(); }

void TrainController::OnDestroyed() { WithdrawInstance(); }

void TrainController::OnFirstFrame() {
    if (ControllerKreo::Instance != nullptr) {
        return;  // staging starts every wagon hidden
    }
    const int world = WorldController::Instance != nullptr ? WorldController::Instance->CurrentIdWorld : 1;
    // The wagons load their flags from the level, so the level alone says which are bought, whether their
    // first frames ran before this one or not.
    const int level =
        SavedStateCheck::LoadLevel(GetEngine().Prefs(), SaveKeys::CurLvlVagon(world), SaveRule::VagonLevel, false);
    while (countVagonsActive >= 0 && countVagonsActive < static_cast<int>(allVagons.size()) &&
           allVagons[static_cast<std::size_t>(countVagonsActive)] != nullptr &&
           SavedStateCheck::VagonBought(static_cast<std::size_t>(countVagonsActive), level)) {
        ++countVagonsActive;
    }
}

void TrainController::AddVagon() {
    if (countVagonsActive < 0 || countVagonsActive >= static_cast<int>(allVagons.size()) ||
        allVagons[static_cast<std::size_t>(countVagonsActive)] == nullptr) {
        platform::Log::Write("TrainController.AddVagon: index " + std::to_string(countVagonsActive) +
                             " is out of range of allVagons (" + std::to_string(allVagons.size()) + " wagons)");
        return;
    }
    allVagons[static_cast<std::size_t>(countVagonsActive)]->BuyMe();
    countVagonsActive += 1;
}

void TrainController::AddSpeed() {
    GameController* game = GameController::Instance;
    if (game == nullptr) {
        return;
    }
    game->curLvlSpeed += 1;
    if (_TrainSpeed != nullptr) {
        _TrainSpeed->Speed = static_cast<float>(startSpeed + game->curLvlSpeed);
    }
}

float TrainController::ComposeSpeed() const {
    const float factor = X2SpeedController::Instance != nullptr ? X2SpeedController::Instance->SpeedKofX2 : 1.0f;
    const int level = GameController::Instance != nullptr ? GameController::Instance->curLvlSpeed : 1;
    const float tap = TapToSpeed::Instance != nullptr ? TapToSpeed::Instance->_currentMult : 0.0f;
    const float levelShare = factor * static_cast<float>(level);
    const float withBase = static_cast<float>(startSpeed) + levelShare;
    return withBase + tap;
}

void TrainController::OnFrame() {
    const platform::Input& input = GetEngine().GetInput();
    if (input.GetKeyDown(platform::Key::Digit1)) {
        AddVagon();
    }
    if (input.GetKeyDown(platform::Key::Digit2)) {
        AddSpeed();
    }
    if (input.GetKeyDown(platform::Key::Digit3)) {
        AddSpeed();
    }
    const float speed = ComposeSpeed();
    if (_TrainSpeed != nullptr) {
        _TrainSpeed->Speed = speed;
    }
    if (TrainSpeedLabel != nullptr) {
        const double whole = std::isfinite(speed) ? std::floor(static_cast<double>(speed)) : 0.0;
        // The text changes only with the whole km/h, so it is made only then, not every frame.
        if (TrainSpeedLabel != shownLabel_ || whole != shownWhole_) {
            TrainSpeedLabel->SetText(std::to_string(static_cast<long long>(whole)) + " km/h");
            shownLabel_ = TrainSpeedLabel;
            shownWhole_ = whole;
        }
    }
}

}  // namespace corvalen

// Builds the saved game of each workload through the same keys the game saves, so the world loads it as it
// would load a player's; the boosts are held through their controllers' own fields each frame.
#include "WorldWorkload.h"

#include "economy/GameController.h"
#include "economy/SaveKeys.h"
#include "platform/scene/Camera.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "platform/base/Log.h"
#include "platform/core/Templates.h"
#include "scenes/SceneCatalog.h"
#include "scenes/WorldSceneBuilder.h"
#include "train/FareLabelTemplate.h"
#include "train/Label.h"
#include "train/Station.h"
#include "train/StationsController.h"
#include "train/TapToSpeed.h"
#include "train/X2SpeedController.h"

namespace corvalen::bench {

namespace {

// Long enough for the pools (built after 2 s) and for the worst case's labels to reach their steady number.
constexpr int WarmUpFrames = 20 * 60;
// How long the benchmark's own labels must have sufficed before the worst case with every label alive counts as
// steady.
constexpr int StillFrames = 10 * 60;

}  // namespace

WorldWorkload::WorldWorkload(Player player) : player_(player) {
    platform::Log::SetEcho(false);
    if (player_ != Player::New) {
        platform::Preferences& prefs = engine_.Prefs();
        const int world = 1;
        prefs.SetInt(SaveKeys::CurLvlTicket(world).name, 100);
        prefs.SetInt(SaveKeys::CurLvlSpeed(world).name, 100);
        // Level n buys the first n stations and the first n - 1 wagons.
        prefs.SetInt(SaveKeys::CurLvlStation(world).name, WorldSceneBuilder::StationCount);
        prefs.SetInt(SaveKeys::CurLvlVagon(world).name, WorldSceneBuilder::WagonCount + 1);
        prefs.SetInt(SaveKeys::CurLvlPlayer().name, 60);
        prefs.SetString(SaveKeys::CurMoney().name, "1000000000");
        for (int i = 1; i <= WorldSceneBuilder::StationCount; ++i) {
            prefs.SetInt(SaveKeys::IsBuyedStation(std::to_string(i), world).name, 1);
        }
    }
}

void WorldWorkload::Start() {
    SceneCatalog::RegisterAll(engine_);
    engine_.Scenes().LoadSceneAsync("Main");
    for (int i = 0; i < WarmUpFrames; ++i) {
        Step();
    }
    // The benchmark's own labels are made as the fares' peaks first need them: played on until a long while
    // makes none, so the measured frames make none either.
    for (int frame = 0, still = 0; player_ == Player::EveryLabelAlive && still < StillFrames && frame < 60 * 60;
         ++frame) {
        const std::size_t made = extraLabels_.size();
        Step();
        still = extraLabels_.size() == made ? still + 1 : 0;
    }
}

void WorldWorkload::HoldBoosts() {
    if (player_ == Player::New) {
        return;
    }
    if (X2SpeedController* x2 = X2SpeedController::Instance; x2 != nullptr && x2->CurrentCountSpeed < 2.0f) {
        x2->GetReward();
    }
    if (TapToSpeed* tap = TapToSpeed::Instance; tap != nullptr) {
        tap->_currentMult = TapToSpeed::UpperBound;
    }
    if (player_ == Player::EveryLabelAlive) {
        KeepEveryLabelAlive();
    }
}

void WorldWorkload::KeepEveryLabelAlive() {
    GameController* game = GameController::Instance;
    if (labelLayer_ == nullptr) {
        // Looked up once: a look-up lists the scene's objects, which allocates.
        labelLayer_ = engine_.FindObject("FareLabels");
    }
    platform::SceneObject* layer = labelLayer_;
    if (game == nullptr || layer == nullptr || StationsController::Instance == nullptr) {
        return;
    }
    // The fares paid in the last frame, from the money they brought (nothing else pays in this game).
    const double fare = Station::Fare();
    const int fares = lastMoney_ < 0.0 ? 0 : static_cast<int>((game->curMoney - lastMoney_) / fare + 0.5);
    lastMoney_ = game->curMoney;
    faresInFade_ += fares - faresByFrame_[frameIndex_];
    faresByFrame_[frameIndex_] = fares;
    frameIndex_ = (frameIndex_ + 1) % FadeFrames;

    int shown = 0;
    for (const platform::SceneObject* child : layer->Children()) {
        shown += child->ActiveSelf() ? 1 : 0;
    }
    const std::vector<Station*>& stations = StationsController::Instance->allStation;
    const platform::Camera* camera = platform::Camera::Main(engine_);
    const int perFrame = static_cast<int>(faresInFade_ / static_cast<int>(FadeFrames)) + 1;
    for (int added = 0; shown < faresInFade_ && added < perFrame && camera != nullptr; ++added, ++shown) {
        platform::SceneObject* label = nullptr;
        for (platform::SceneObject* extra : extraLabels_) {
            if (!extra->ActiveSelf()) {
                label = extra;
                break;
            }
        }
        if (label == nullptr) {
            label = platform::Templates::Of(engine_).Instantiate(FareLabelTemplate::Name, layer);
            if (label == nullptr) {
                return;
            }
            label->SetActive(false);
            extraLabels_.push_back(label);
        }
        // Over a station, as its fare would show it: grown from nothing, opaque, in front of the older labels.
        const Station& station = *stations[static_cast<std::size_t>(frameIndex_ + added) % stations.size()];
        label->SetParent(layer);
        label->SetLocalScale(platform::Vector3::Zero());
        const platform::Vector3 screen = camera->WorldToScreenPoint(station.Object().Position());
        label->GetComponent<platform::UiRect>()->SetScreenPosition({screen.x, screen.y});
        auto* text = label->GetComponent<platform::TextLabel>();
        if (text->Text().empty()) {
            text->SetText(Station::FareText(fare));
        }
        label->SetAsFirstSibling();
        label->SetActive(true);
    }
}

void WorldWorkload::Step() {
    HoldBoosts();
    engine_.Step(Frame);
}

std::size_t WorldWorkload::ShownFareLabels() const {
    std::size_t shown = 0;
    for (const Label* label : engine_.FindComponents<Label>()) {
        if (label->Object().ActiveInHierarchy() &&
            platform::Templates::MadeFrom(label->Object()) == FareLabelTemplate::Name) {
            ++shown;
        }
    }
    return shown;
}

std::size_t WorldWorkload::FareLabelObjects() const {
    std::size_t made = 0;
    for (const Label* label : engine_.FindComponents<Label>()) {
        if (platform::Templates::MadeFrom(label->Object()) == FareLabelTemplate::Name) {
            ++made;
        }
    }
    return made;
}

}  // namespace corvalen::bench

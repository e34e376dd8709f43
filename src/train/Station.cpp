// Fares, purchases and saving of a station. Fare labels come from the game's pool (FareLabelPool): a parked label
// is taken again before a new copy is made, and one still fading is never taken.
#include "train/Station.h"

#include <algorithm>
#include <vector>

#include "creative/ControllerKreo.h"
#include "economy/text/FormattingNum.h"
#include "economy/GameController.h"
#include "economy/SaveKeys.h"
#include "economy/SavedStateCheck.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "progress/WorldController.h"
#include "train/DisablingObjects.h"
#include "train/FareLabelPool.h"
#include "train/StationsController.h"

namespace corvalen {

namespace {
int World() { return WorldController::Instance != nullptr ? WorldController::Instance->CurrentIdWorld : 1; }

}  // namespace

std::string Station::FareText(double fare) {
    // Built in place: a fare's text ("+$200" at the top ticket level) fits the string's own storage, so a fare
    // allocates nothing.
    std::string text = "+$";
    text += FormattingNum::Get(fare);
    return text;
}

double Station::Fare() {
    const int ticket = GameController::Instance != nullptr ? GameController::Instance->curLvlTicket : 1;
    return static_cast<double>(2 * ticket);
}

void Station::OnCreated() {
    DisablingObjectsLink = Object().GetComponent<DisablingObjects>();
    WorldController::OnWorldChoiseReceived.Subscribe(*this, [this] { SavePrefs(); });
    if (ControllerKreo::Instance != nullptr) {
        HideMe();
        return;
    }
    LoadPrefs();
    if (Id == "1") {
        IsBuyed = true;
        OpenMe();
    } else if (IsBuyed) {
        OpenMe();
    } else {
        HideMe();
    }
}

void Station::OnTriggerEntered(platform::Collider& other) {
    if (ControllerKreo::Instance != nullptr || !other.Object().CompareTag(WagonTag)) {
        return;
    }
    const double fare = Fare();
    if (GameController::Instance != nullptr) {
        GameController::Instance->AddMoney(fare);
    }
    if (GetEngine().Presentation()) {
        ShowFareLabel(fare);
    }
}

void Station::ShowFareLabel(double fare) {
    const FareLabelPool::Taken taken = FareLabelPool::Of(GetEngine()).Take();
    platform::SceneObject* label = taken.object;
    const bool reused = taken.reused;
    if (label == nullptr) {
        return;  // no template: the fare still counts
    }
    if (canvasForLabel != nullptr) {
        label->SetParent(canvasForLabel);
    }
    label->SetLocalScale(platform::Vector3::Zero());
    // Projected with the camera that is showing, so the label pops up over this station in every view; the
    // configured camera is the fallback when no view is showing.
    const platform::Camera* camera = platform::Camera::Main(GetEngine());
    if (camera == nullptr) {
        camera = _cam;
    }
    if (camera != nullptr) {
        const platform::Vector3 screen = camera->WorldToScreenPoint(Object().Position());
        if (auto* rect = label->GetComponent<platform::UiRect>(); rect != nullptr) {
            rect->SetScreenPosition({screen.x, screen.y});
        } else {
            label->SetPosition(screen);
        }
    }
    if (taken.text != nullptr) {
        taken.text->SetText(FareText(fare));
    }
    // First among its siblings at once, where a label's first frame puts it: a copy made for this fare has its
    // first frame only in the next one, since fares are paid after the first-frame calls.
    label->SetAsFirstSibling();
    if (reused) {
        label->SetActive(true);
    }
}

void Station::BuyMe() {
    if (ControllerKreo::Instance != nullptr) {
        ControllerKreo::Instance->CreateBuyVFX(Object().Position());
    } else if (BuyVFX != nullptr && GetEngine().Presentation()) {
        BuyVFX->SetActive(true);
    }
    IsBuyed = true;
    Object().SetLocalScale(platform::Vector3::Zero());
    GetEngine().Tweens().Scale(Object(), NormalScalle, BounceSeconds).SetEase(platform::Ease::InOutBounce);
    OpenMe();
    if (DisablingObjectsLink != nullptr) {
        DisablingObjectsLink->CallDisablingObjects();
    }
}

void Station::OpenMe() { Object().SetActive(true); }
void Station::HideMe() { Object().SetActive(false); }

void Station::SavePrefs() {
    platform::Preferences& prefs = GetEngine().Prefs();
    prefs.SetInt(SaveKeys::IsBuyedStation(Id, World()).name, SaveKeys::FlagValue(IsBuyed));
    prefs.Flush();
}

void Station::LoadPrefs() {
    const platform::Preferences& prefs = GetEngine().Prefs();
    const int world = World();
    const auto key = SaveKeys::IsBuyedStation(Id, world);
    const std::optional<std::size_t> index = IndexInLine();
    if (!index.has_value()) {
        IsBuyed = SaveKeys::IsFlagSet(prefs.GetInt(key.name, key.defaultValue));
        return;
    }
    // The station level is what the player paid for, so the flag follows it. This runs at creation, before
    // the economy has loaded, so the level is read from the store with the economy's own check.
    IsBuyed = SavedStateCheck::LoadFlag(
        prefs, SaveKeys::FlagRow(key, SaveKeys::CurLvlStation(world), *index, SaveRule::StationFlag));
}

std::optional<std::size_t> Station::IndexInLine() const {
    if (StationsController::Instance == nullptr) {
        return std::nullopt;
    }
    const std::vector<Station*>& line = StationsController::Instance->allStation;
    const auto found = std::find(line.begin(), line.end(), this);
    if (found == line.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - line.begin());
}

void Station::OnPause(bool paused) {
    if (paused) {
        SavePrefs();
    }
}

void Station::OnQuit() { SavePrefs(); }

}  // namespace corvalen

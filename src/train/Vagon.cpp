// A hidden wagon keeps its own object active; only its connector, collider and renderer are switched off.
#include "train/Vagon.h"

#include <algorithm>
#include <vector>

#include "creative/ControllerKreo.h"
#include "economy/SaveKeys.h"
#include "economy/SavedStateCheck.h"
#include "platform/core/Engine.h"
#include "progress/WorldController.h"
#include "train/TrainController.h"

namespace corvalen {

namespace {
int World() { return WorldController::Instance != nullptr ? WorldController::Instance->CurrentIdWorld : 1; }
}  // namespace

void Vagon::OnFirstFrame() {
    WorldController::OnWorldChoiseReceived.Subscribe(*this, [this] { SavePrefs(); });
    SelfCollider = Object().GetComponent<platform::Collider>();
    if (ControllerKreo::Instance == nullptr) {
        LoadPrefs();
        if (IsBuyed) {
            OpenMe();
            return;
        }
    } else if (IsBuyed) {
        // Staging bought it in the frame its train appeared, before this first frame: keep it shown.
        OpenMe();
        return;
    }
    HideMe();
}

void Vagon::BuyMe() {
    if (ControllerKreo::Instance != nullptr) {
        ControllerKreo::Instance->CreateBuyVFX(Object().Position());
    }
    if (BuyVagonVFX != nullptr && GetEngine().Presentation()) {
        BuyVagonVFX->SetActive(true);
    }
    IsBuyed = true;
    OpenMe();
}

void Vagon::Show(bool shown) {
    if (SelfConnector != nullptr) {
        SelfConnector->SetActive(shown);
    }
    if (SelfCollider != nullptr) {
        SelfCollider->SetEnabled(shown);
    }
    if (SelfMeshrender != nullptr) {
        SelfMeshrender->SetEnabled(shown);
    }
}

void Vagon::OpenMe() { Show(true); }
void Vagon::HideMe() { Show(false); }

void Vagon::SavePrefs() {
    platform::Preferences& prefs = GetEngine().Prefs();
    prefs.SetInt(SaveKeys::IsBuyedVagon(IdVagon, World()).name, SaveKeys::FlagValue(IsBuyed));
    prefs.Flush();
}

void Vagon::LoadPrefs() {
    const platform::Preferences& prefs = GetEngine().Prefs();
    const int world = World();
    const auto key = SaveKeys::IsBuyedVagon(IdVagon, world);
    const std::optional<std::size_t> index = IndexInTrain();
    if (!index.has_value()) {
        IsBuyed = SaveKeys::IsFlagSet(prefs.GetInt(key.name, key.defaultValue));
        return;
    }
    // The wagon level is what the player paid for, so the flag follows it. The level comes from the store
    // with the economy's own check, so it is the same whether or not the economy has loaded yet.
    IsBuyed = SavedStateCheck::LoadFlag(
        prefs, SaveKeys::FlagRow(key, SaveKeys::CurLvlVagon(world), *index, SaveRule::VagonFlag));
}

std::optional<std::size_t> Vagon::IndexInTrain() const {
    if (TrainController::Instance == nullptr) {
        return std::nullopt;
    }
    const std::vector<Vagon*>& wagons = TrainController::Instance->allVagons;
    const auto found = std::find(wagons.begin(), wagons.end(), this);
    if (found == wagons.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - wagons.begin());
}

void Vagon::OnPause(bool paused) {
    if (paused) {
        SavePrefs();
    }
}

void Vagon::OnQuit() { SavePrefs(); }

}  // namespace corvalen

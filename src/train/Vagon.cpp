// A hidden wagon keeps its own object active; only its connector, collider and renderer are switched off.
#include "train/Vagon.h"

#include "creative/ControllerKreo.h"
#include "economy/SaveKeys.h"
#include "platform/Engine.h"
#include "progress/WorldController.h"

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
    if (BuyVagonVFX != nullptr) {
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
    const auto key = SaveKeys::IsBuyedVagon(IdVagon, World());
    IsBuyed = SaveKeys::IsFlagSet(GetEngine().Prefs().GetInt(key.name, key.defaultValue));
}

void Vagon::OnPause(bool paused) {
    if (paused) {
        SavePrefs();
    }
}

void Vagon::OnQuit() { SavePrefs(); }

}  // namespace corvalen

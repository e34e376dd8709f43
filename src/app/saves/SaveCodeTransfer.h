// The save code in the running game, whatever carries it (the desktop's clipboard and QR code, the page's clipboard
// and address): the code is made from a save point, as an export is, and read with the import's checks, then
// replaces the game as an import of a file does (RunningGameSave).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/SaveCodeService.h"
#include "platform/store/PreferencesBackend.h"

namespace corvalen::platform {
class Engine;
class SqlitePreferencesBackend;
}  // namespace corvalen::platform

namespace corvalen::app {

class SaveCodeTransfer final : public platform::SaveCodeService {
public:
    using Entry = platform::PreferencesBackend::Entry;

    // What the device brings: its clipboard, the web version's address (empty when none is known), the QR encoder.
    struct Device {
        // Calls back with whether the text went onto the clipboard, and why not.
        std::function<void(const std::string& text, std::function<void(bool ok, const std::string& why)>)> copy;
        // Calls back with the clipboard's text (empty when it holds none, or when the device refuses it: why says so).
        std::function<void(std::function<void(const std::string& text, const std::string& why)>)> paste;
        std::function<std::string()> address;
        std::function<bool(const std::string& text, int& side, std::vector<std::uint8_t>& dark, std::string& why)>
            encode;
        // What to tell the player where no address is known.
        std::string noAddress;
    };

    SaveCodeTransfer(platform::Engine& engine, platform::SqlitePreferencesBackend& store, Device device,
                     std::optional<std::string> arrived = std::nullopt);

    void CopyCode(Done done) override;
    void PasteCode(Offered offered) override;
    std::optional<Offer> ArrivedOffer() override;
    void Replace(Done done) override;
    void Keep() override;
    Picture ToPhone() override;

    // The code of the running game, from a save point; false with refusal set when the save failed.
    bool CurrentCode(std::string& code, std::string& refusal);
    // A code read and checked: the offer it makes against the running game, held until Replace or Keep.
    Offer Check(const std::string& code);

private:
    platform::Engine& engine_;
    platform::SqlitePreferencesBackend& store_;
    Device device_;
    std::optional<std::string> arrived_;
    std::vector<Entry> offered_;
    bool holding_ = false;
};

}  // namespace corvalen::app

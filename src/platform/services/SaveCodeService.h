// The saved game carried as a save code, for the settings window: copied to and pasted from the clipboard, or
// shown as a QR code of the web version's address with the code in its fragment, for a phone to open. A code that
// arrives with the game (a page opened with #save=CODE) waits as an offer for the player to answer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvalen::platform {

class SaveCodeService {
public:
    // ok says whether it was done; line says what was done, or why nothing was, in words for the player.
    using Done = std::function<void(bool ok, const std::string& line)>;

    // A checked code, waiting for the player's answer before it replaces the game.
    struct Offer {
        bool ok = false;
        // Why there is no offer; empty when there is one.
        std::string line;
        // The game on this device and the code's, each as its player level and balance in the game's words.
        std::string here;
        std::string code;
    };
    using Offered = std::function<void(const Offer& offer)>;

    // The QR code's modules, side by side, row by row from the top, 1 for dark; no quiet zone (the picture draws it).
    struct Picture {
        bool ok = false;
        std::string line;
        std::string address;
        int side = 0;
        std::vector<std::uint8_t> dark;
    };

    virtual ~SaveCodeService() = default;

    // Saves the game as it is now and puts its code on the clipboard.
    virtual void CopyCode(Done done) = 0;
    // Reads a code from the clipboard and checks it as an import does; a good one becomes the offer.
    virtual void PasteCode(Offered offered) = 0;
    // The code the game was opened with, once: it then waits as the offer.
    virtual std::optional<Offer> ArrivedOffer() = 0;
    // The offer's answer: REPLACE imports it as an import of a file does (a dated backup, one commit, a restart);
    // KEEP drops it, and the game stays as it is.
    virtual void Replace(Done done) = 0;
    virtual void Keep() = 0;
    // Saves the game as it is now and makes the QR code of ADDRESS#save=CODE.
    virtual Picture ToPhone() = 0;
};

}  // namespace corvalen::platform

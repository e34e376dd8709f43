// The saved game carried to and from a file outside the game, for the settings window: the desktop writes and
// reads a file beside the store; a web build offers a download and a file picker. The game only asks and shows.
#pragma once

#include <functional>
#include <string>

namespace corvalen::platform {

class SaveTransferService {
public:
    // ok says whether it was done; line says what was done, or why nothing was, in words for the player.
    using Done = std::function<void(bool ok, const std::string& line)>;

    virtual ~SaveTransferService() = default;

    // Saves the game as it is now and hands every stored key to the player as a file.
    virtual void Export(Done done) = 0;
    // Takes a file from the player, checks it as a load would, keeps the store as it was, replaces every key and
    // restarts the world from them. A file that does not pass leaves the game and its store as they were.
    virtual void Import(Done done) = 0;
    // Where Export writes and Import reads, as the settings window tells the player.
    virtual std::string Where() const = 0;
};

}  // namespace corvalen::platform

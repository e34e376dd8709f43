// Every answer may come later (a browser's clipboard answers after a promise), so each is handed on as it comes.
#include "app/saves/SaveCodeTransfer.h"

#include <utility>

#include "app/startup/MessageLine.h"
#include "app/saves/RunningGameSave.h"
#include "app/saves/SaveCode.h"
#include "app/saves/SaveTransfer.h"
#include "economy/text/FormattingNum.h"
#include "economy/SaveKeys.h"
#include "economy/SavedText.h"
#include "platform/core/Engine.h"

namespace corvalen::app {

namespace {

// "level 25, 98.7K": the player level and balance the entries hold, as the top bar shows them.
std::string Summary(const std::vector<SaveCodeTransfer::Entry>& entries, const platform::Culture& current) {
    // Both start at their keys' defaults, so entries that lack a key, or hold it as another kind,
    // still give a full line.
    int level = SaveKeys::CurLvlPlayer().defaultValue;
    std::string money = SaveKeys::CurMoney().defaultValue;
    std::string culture;
    for (const auto& entry : entries) {
        if (entry.key == SaveKeys::CurLvlPlayer().name && std::holds_alternative<std::int32_t>(entry.value)) {
            level = std::get<std::int32_t>(entry.value);
        } else if (entry.key == SaveKeys::CurMoney().name && std::holds_alternative<std::string>(entry.value)) {
            money = std::get<std::string>(entry.value);
        } else if (entry.key == SaveKeys::PrefsCulture().name && std::holds_alternative<std::string>(entry.value)) {
            culture = std::get<std::string>(entry.value);
        }
    }
    // The money text is read only after the loop, because the culture entry may come after the
    // money entry in the list and both are needed here.
    const double balance = SavedText::ReadMoney(SaveKeys::CurMoney(), money, culture, current);
    return "LEVEL " + std::to_string(level) + ", " + FormattingNum::Get(balance);
}

}  // namespace

// The engine and the store are kept as references, so both must outlive this object; the device's
// functions and the arrived code are its own.
SaveCodeTransfer::SaveCodeTransfer(platform::Engine& engine, platform::SqlitePreferencesBackend& store, Device device,
                                   std::optional<std::string> arrived)
    : engine_(engine), store_(store), device_(std::move(device)), arrived_(std::move(arrived)) {}

// Saves first and builds the code from the entries that save gives back, so code is written only
// on success and refusal carries the reason otherwise.
bool SaveCodeTransfer::CurrentCode(std::string& code, std::string& refusal) {
    std::vector<Entry> entries;
    if (!RunningGameSave::SaveNow(engine_, entries, refusal)) {
        return false;
    }
    code = SaveTransfer::CodeOf(entries, engine_.GetCulture());
    return true;
}

void SaveCodeTransfer::CopyCode(Done done) {
    std::string code;
    std::string refusal;
    if (!CurrentCode(code, refusal)) {
        done(false, refusal);
        return;
    }
    // Taken by value now, since the device may answer after this call has returned and code is
    // gone.
    const std::size_t length = code.size();
    device_.copy(code, [done = std::move(done), length](bool ok, const std::string& why) {
        done(ok, ok ? "The save code (" + std::to_string(length) +
                          " characters) is on the clipboard: paste it with PASTE CODE on the other device"
                    : "The save code could not be copied: " + why);
    });
}

SaveCodeTransfer::Offer SaveCodeTransfer::Check(const std::string& code) {
    Offer offer;
    // The earlier offer is dropped before anything can fail, so after a refused code Replace finds
    // nothing held rather than importing the previous one.
    holding_ = false;
    offered_.clear();
    std::vector<Entry> entries;
    std::string error;
    if (!SaveTransfer::ReadCode(code, engine_.GetCulture(), entries, error)) {
        offer.line = "Nothing was imported: " + MessageLine::Of(error);
        return offer;
    }
    std::vector<Entry> current;
    std::string refusal;
    // The running game is saved at this point so that the offer compares the code with the game as
    // it stands now; if that fails, no offer is held.
    if (!RunningGameSave::SaveNow(engine_, current, refusal)) {
        offer.line = refusal;
        return offer;
    }
    offer.ok = true;
    offer.here = Summary(current, engine_.GetCulture());
    offer.code = Summary(entries, engine_.GetCulture());
    // Moved only after Summary has read the entries; from here Replace can use them.
    offered_ = std::move(entries);
    holding_ = true;
    return offer;
}

void SaveCodeTransfer::PasteCode(Offered offered) {
    // The callback uses this object, so it must still exist when the device answers.
    device_.paste([this, offered = std::move(offered)](const std::string& text, const std::string& why) {
        if (text.empty()) {
            Offer none;
            none.line = why.empty() ? "The clipboard holds no save code: copy one with COPY CODE first" : why;
            offered(none);
            return;
        }
        offered(Check(text));
    });
}

std::optional<SaveCodeTransfer::Offer> SaveCodeTransfer::ArrivedOffer() {
    if (!arrived_) {
        return std::nullopt;
    }
    const std::string code = std::move(*arrived_);
    // Moving the text out leaves the optional engaged, so it is reset by hand: the arrived code is
    // offered once, and a second call gives nullopt.
    arrived_.reset();
    return Check(code);
}

void SaveCodeTransfer::Replace(Done done) {
    // The flag decides, not whether offered_ is empty.
    if (!holding_) {
        done(false, "There is no save code to import: paste one first");
        return;
    }
    // Cleared before the attempt, so one offer allows one try: even after a failure the code must
    // be checked again. The entries themselves are cleared only once the replacement has used
    // them.
    holding_ = false;
    const RunningGameSave::Replaced replaced = RunningGameSave::Replace(engine_, store_, offered_, "the save code");
    offered_.clear();
    done(replaced.ok, replaced.line);
}

void SaveCodeTransfer::Keep() {
    holding_ = false;
    offered_.clear();
}

SaveCodeTransfer::Picture SaveCodeTransfer::ToPhone() {
    Picture picture;
    // A device without an address function counts as one whose address is unknown, and is answered
    // before any save is made.
    const std::string address = device_.address ? device_.address() : std::string();
    if (address.empty()) {
        picture.line = device_.noAddress;
        return picture;
    }
    std::string code;
    // The refusal is written straight into picture.line, so a failed save already has its message.
    if (!CurrentCode(code, picture.line)) {
        return picture;
    }
    // With address A and code B this gives A#save=B. It is set before the drawing, so the caller
    // has it even when the encoder fails.
    picture.address = address + SaveCode::Fragment + code;
    std::string why;
    if (!device_.encode || !device_.encode(picture.address, picture.side, picture.dark, why)) {
        picture.line = "The QR code could not be drawn: " + why;
        return picture;
    }
    picture.ok = true;
    picture.line = "Scan it with the phone's camera, then answer REPLACE on the phone";
    return picture;
}

}  // namespace corvalen::app

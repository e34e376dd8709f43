// The page does what only a page can (the download, the picker, reading the chosen file: web/page-saves.js); the
// file's text, its checks and the replace are the desktop's own code. The picker answers from the browser's event
// loop, between frames, where the page's lifecycle events also land at once: the start-up scene is therefore built
// as soon as the keys are replaced, so no save point of the old world can come between and write it over them.
#include "app/web/WebSaveTransfer.h"

#include <utility>
#include <vector>

#include <emscripten/emscripten.h>

#include "app/saves/RunningGameSave.h"
#include "app/saves/SaveFile.h"
#include "app/saves/SaveFileCheck.h"
#include "app/saves/SaveTransfer.h"
#include "platform/base/Log.h"
#include "platform/base/QuotedText.h"
#include "platform/core/Engine.h"

// clang-format off
// 1 when the browser was handed the download; 0 with why filled in when it refused.
EM_JS(int, corvalen_page_offer_save, (const char* name, const char* bytes, int size, char* why, int whySize), {
    var refusal = Module.corvalenSaves.offer(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
    stringToUTF8(refusal, why, whySize);
    return refusal ? 0 : 1;
});

// 1 when the picker was opened (it answers through corvalen_web_save_chosen or _not_chosen); 0 with why filled in.
EM_JS(int, corvalen_page_pick_save, (int limit, char* why, int whySize), {
    var refusal = Module.corvalenSaves.pick(limit);
    stringToUTF8(refusal, why, whySize);
    return refusal ? 0 : 1;
});

// The chosen file's name, its bytes and, when it could not be read, why.
EM_JS(void, corvalen_page_chosen_name, (char* out, int size), {
    stringToUTF8(Module.corvalenSaves.chosen.name, out, size);
});

EM_JS(void, corvalen_page_chosen_bytes, (char* out, int size), {
    HEAPU8.set(Module.corvalenSaves.chosen.bytes.subarray(0, size), out);
});

EM_JS(void, corvalen_page_chosen_reason, (char* out, int size), {
    stringToUTF8(Module.corvalenSaves.chosen.reason, out, size);
});
// clang-format on

namespace corvalen::app {

namespace {

constexpr int ReasonSize = 512;
constexpr const char* NoFileChosen = "No file was chosen, so nothing was imported.";

// A refusal the settings window shows is one line in the player's words; what the browser or the store said goes to
// the log (the browser's console) on one line of its own, where whoever looks into it finds it whole.
void Refuse(const platform::SaveTransferService::Done& done, const std::string& line, const std::string& detail) {
    platform::Log::Write("web: " + line + " (" + platform::QuotedText::Escaped(detail) + ")");
    done(false, line);
}

// One transfer per page; the page's answers find it here.
WebSaveTransfer* current = nullptr;

}  // namespace

// size is how many bytes of the chosen file the page read, or -1 when it could not read it.
extern "C" EMSCRIPTEN_KEEPALIVE void corvalen_web_save_chosen(int size) {
    if (current == nullptr) {
        return;
    }
    char name[ReasonSize] = {};
    corvalen_page_chosen_name(name, sizeof name);
    if (size < 0) {
        char reason[ReasonSize] = {};
        corvalen_page_chosen_reason(reason, sizeof reason);
        current->Unreadable(name, reason);
        return;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    corvalen_page_chosen_bytes(bytes.data(), size);
    current->Chosen(name, bytes);
}

extern "C" EMSCRIPTEN_KEEPALIVE void corvalen_web_save_not_chosen() {
    if (current != nullptr) {
        current->NotChosen();
    }
}

WebSaveTransfer::WebSaveTransfer(platform::Engine& engine, platform::SqlitePreferencesBackend& store)
    : engine_(engine), store_(store) {
    current = this;
}

WebSaveTransfer::~WebSaveTransfer() {
    if (current == this) {
        current = nullptr;
    }
}

std::string WebSaveTransfer::Where() const {
    return std::string(SaveFile::WindowName) + " in your browser's downloads";
}

void WebSaveTransfer::Export(Done done) {
    std::vector<SaveTransfer::Entry> entries;
    std::string error;
    if (!RunningGameSave::SaveNow(engine_, entries, error)) {
        Refuse(done, "Nothing was exported: the game could not be saved first. Try again in a moment.", error);
        return;
    }
    entries = SaveFileCheck::Exported(entries, engine_.GetCulture());
    const std::string text = SaveFile::Write(entries);
    char why[ReasonSize] = {};
    const int size = static_cast<int>(text.size());
    if (corvalen_page_offer_save(SaveFile::WindowName, text.data(), size, why, sizeof why) == 0) {
        Refuse(done,
               "Nothing was exported: the browser did not allow the download. Allow downloads here, then export again.",
               why);
        return;
    }
    done(true, "Exported " + std::to_string(entries.size()) + " saved keys to\n" + Where());
}

void WebSaveTransfer::Import(Done done) {
    // A picker still waiting is one the browser closed without a word (some never report a cancel): it is
    // answered now, so each import hears back once.
    if (picking_) {
        NotChosen();
    }
    char why[ReasonSize] = {};
    if (corvalen_page_pick_save(static_cast<int>(SaveFile::MaxBytes), why, sizeof why) == 0) {
        Refuse(done,
               "Nothing was imported: the browser could not open a file picker. Reload the page, then import again.",
               why);
        return;
    }
    picking_ = std::move(done);
}

void WebSaveTransfer::NotChosen() {
    if (Done done = std::exchange(picking_, nullptr)) {
        done(false, NoFileChosen);
    }
}

void WebSaveTransfer::Unreadable(const std::string& name, const std::string& reason) {
    if (Done done = std::exchange(picking_, nullptr)) {
        Refuse(done,
               "Nothing was imported: the browser could not read " + platform::QuotedText::Of(name) +
                   ". Choose the file again.",
               reason);
    }
}

void WebSaveTransfer::Chosen(const std::string& name, std::string_view bytes) {
    Done done = std::exchange(picking_, nullptr);
    if (!done) {
        return;  // no import asked for this file
    }
    std::vector<SaveTransfer::Entry> entries;
    std::string error;
    if (!SaveTransfer::ReadText(bytes, name, engine_.GetCulture(), entries, error)) {
        done(false, "Nothing was imported: " + error);
        return;
    }
    const RunningGameSave::Replaced replaced =
        RunningGameSave::Replace(engine_, store_, entries, platform::QuotedText::Of(name));
    if (!replaced.restarting) {
        // Nothing was replaced: the store's reason names the files of the page's data folder.
        Refuse(done, "Nothing was imported: your saved game could not be backed up first, so it is as it was.",
               replaced.line);
        return;
    }
    engine_.Scenes().ApplyPending();
    done(replaced.ok, replaced.line);
}

}  // namespace corvalen::app

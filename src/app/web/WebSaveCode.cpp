#include "app/web/WebSaveCode.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <emscripten/emscripten.h>

#include "app/saves/SaveCode.h"
#include "platform/base/Log.h"

// clang-format off
// The code after #save= in the address, or nothing; either way the fragment leaves the address bar (the history
// entry is replaced, so Back does not bring it again).
EM_JS(int, corvalen_page_arrived_code, (char* out, int size), {
    var hash = window.location.hash || "";
    if (hash.indexOf("#save=") !== 0) {
        return 0;
    }
    var code = hash.substring(6);
    window.history.replaceState(window.history.state, "", window.location.pathname + window.location.search);
    if (lengthBytesUTF8(code) + 1 > size) {
        return -1;
    }
    stringToUTF8(code, out, size);
    return 1;
});

// The page's address without its fragment: what a phone opens.
EM_JS(void, corvalen_page_address, (char* out, int size), {
    stringToUTF8(window.location.origin + window.location.pathname + window.location.search, out, size);
});

// TO PHONE's QR code, by the qrcode-generator package the page carries (web/package.json pins it; the link puts it
// before the game's own code): byte mode and the middle error correction, as libqrencode makes it on the desktop.
// The modules go to out side by side, rows from the top, 1 for dark; the answer is the side, or 0 with the reason
// in why.
EM_JS(int, corvalen_page_qr, (const char* text, unsigned char* out, int size, char* why, int whySize), {
    try {
        var code = qrcode(0, "M");
        code.addData(UTF8ToString(text), "Byte");
        code.make();
        var side = code.getModuleCount();
        if (side * side > size) {
            stringToUTF8("the QR code has more modules than the page keeps room for", why, whySize);
            return 0;
        }
        for (var row = 0; row < side; ++row) {
            for (var column = 0; column < side; ++column) {
                HEAPU8[out + row * side + column] = code.isDark(row, column) ? 1 : 0;
            }
        }
        return side;
    } catch (error) {
        stringToUTF8("the QR code could not be made (" + error + ")", why, whySize);
        return 0;
    }
});

// The clipboard answers through corvalen_web_code_copied and corvalen_web_code_pasted.
EM_JS(void, corvalen_page_copy_code, (const char* text), {
    var answer = function(ok, why) {
        var reason = stringToNewUTF8(why);
        Module._corvalen_web_code_copied(ok, reason);
        _free(reason);
    };
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
        answer(0, "this browser gives the page no clipboard");
        return;
    }
    navigator.clipboard.writeText(UTF8ToString(text)).then(function() { answer(1, ""); },
        function(error) { answer(0, "the browser did not allow it (" + error + ")"); });
});

EM_JS(void, corvalen_page_paste_code, (), {
    var answer = function(text, why) {
        var t = stringToNewUTF8(text.length > 8192 ? text.substring(0, 8192) : text);
        var w = stringToNewUTF8(why);
        Module._corvalen_web_code_pasted(t, w);
        _free(t);
        _free(w);
    };
    if (!navigator.clipboard || !navigator.clipboard.readText) {
        answer("", "The clipboard cannot be read on this page: open it with the code in its address instead");
        return;
    }
    navigator.clipboard.readText().then(function(text) { answer(text || "", ""); },
        function(error) {
            console.log("web: the clipboard could not be read (" + error + ")");
            answer("", "The browser did not let the page read the clipboard: allow it, then paste again");
        });
});
// clang-format on

namespace {

// The one copy and the one paste waiting for the browser.
std::function<void(bool, const std::string&)> copying;
std::function<void(const std::string&, const std::string&)> pasting;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void corvalen_web_code_copied(int ok, const char* why) {
    if (auto done = std::exchange(copying, {})) {
        done(ok != 0, why);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void corvalen_web_code_pasted(const char* text, const char* why) {
    if (auto done = std::exchange(pasting, {})) {
        done(text, why);
    }
}

namespace corvalen::app {

std::shared_ptr<SaveCodeTransfer> WebSaveCode::Make(platform::Engine& engine,
                                                    platform::SqlitePreferencesBackend& store) {
    SaveCodeTransfer::Device device;
    device.copy = [](const std::string& text, std::function<void(bool, const std::string&)> done) {
        copying = std::move(done);
        corvalen_page_copy_code(text.c_str());
    };
    device.paste = [](std::function<void(const std::string&, const std::string&)> done) {
        pasting = std::move(done);
        corvalen_page_paste_code();
    };
    device.address = [] {
        char address[1024] = {};
        corvalen_page_address(address, sizeof address);
        return std::string(address);
    };
    device.encode = [](const std::string& text, int& side, std::vector<std::uint8_t>& dark, std::string& why) {
        // The largest QR code, version 40, is 177 modules a side.
        constexpr int Largest = 177;
        dark.assign(static_cast<std::size_t>(Largest * Largest), 0);
        char reason[256] = {};
        side = corvalen_page_qr(text.c_str(), dark.data(), Largest * Largest, reason, sizeof reason);
        if (side <= 0) {
            why = reason;
            dark.clear();
            return false;
        }
        dark.resize(static_cast<std::size_t>(side * side));
        return true;
    };
    std::optional<std::string> arrived;
    char code[SaveCode::MaxCharacters + 1] = {};
    const int found = corvalen_page_arrived_code(code, sizeof code);
    if (found > 0) {
        arrived = std::string(code);
    } else if (found < 0) {
        // Longer than any code: read as it is, so the question says why nothing can be imported.
        arrived = std::string(SaveCode::MaxCharacters + 1, 'A');
    }
    return std::make_shared<SaveCodeTransfer>(engine, store, std::move(device), std::move(arrived));
}

}  // namespace corvalen::app

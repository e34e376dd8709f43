// The page's script does the copying, in one IndexedDB transaction per copy; this side says when and keeps count.
// Only one storage exists per page, so the script's completion finds it through a pointer kept here.
#include "platform/web/WebStorage.h"

#include <emscripten/emscripten.h>

#include "platform/base/Log.h"

// clang-format off
EM_JS(int, corvalen_storage_persistent, (), {
    return Module.corvalenStorage && Module.corvalenStorage.persistent ? 1 : 0;
});

EM_JS(void, corvalen_storage_refusal, (char* out, int size), {
    var reason = Module.corvalenStorage && Module.corvalenStorage.refusal ? Module.corvalenStorage.refusal : "";
    stringToUTF8(reason, out, size);
});

// 1 when a copy was handed to IndexedDB, 0 when nothing had changed since the last one.
EM_JS(int, corvalen_storage_copy, (), {
    return Module.corvalenStorage.copy(function (ok) { Module._corvalen_web_copy_ended(ok ? 1 : 0); }) ? 1 : 0;
});

EM_JS(void, corvalen_storage_last_error, (char* out, int size), {
    stringToUTF8(Module.corvalenStorage.lastError || "", out, size);
});
// clang-format on

namespace corvalen::platform {

namespace {

WebStorage* current = nullptr;

std::string JsonText(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void corvalen_web_copy_ended(int ok) {
    if (current != nullptr) {
        current->CopyEnded(ok != 0);
    }
}

WebStorage::WebStorage() : writeBack_(corvalen_storage_persistent() != 0) {
    if (!writeBack_.Available()) {
        char reason[512] = {};
        corvalen_storage_refusal(reason, sizeof reason);
        refusal_ = reason;
    }
    current = this;
}

WebStorage::~WebStorage() {
    if (current == this) {
        current = nullptr;
    }
}

void WebStorage::Saved() {
    if (writeBack_.Available() && corvalen_storage_copy() != 0) {
        writeBack_.Started();
    }
}

void WebStorage::CopyEnded(bool ok) {
    std::string reason;
    if (!ok) {
        char text[512] = {};
        corvalen_storage_last_error(text, sizeof text);
        reason = text;
        Log::Write("web: the saved game could not be copied to the browser's storage: " + reason);
    }
    writeBack_.Finished(ok, reason);
}

std::string WebStorage::StateJson() const {
    return std::string("{\"persistent\":") + (writeBack_.Available() ? "true" : "false") +
           ",\"writing\":" + (writeBack_.Writing() ? "true" : "false") +
           ",\"kept\":" + (writeBack_.Kept() ? "true" : "false") +
           ",\"copies\":" + std::to_string(writeBack_.Copies()) + ",\"failure\":" + JsonText(writeBack_.Failure()) +
           ",\"refusal\":" + JsonText(refusal_) + "}";
}

}  // namespace corvalen::platform

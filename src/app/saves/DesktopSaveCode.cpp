/*
 * Fills a SaveCodeTransfer::Device with callbacks for copying, pasting, finding the web address
 * and encoding, then hands it to a new transfer along with the engine and the store. Copy and
 * paste call done before they return, so a caller has its answer at once.
 */
#include "app/saves/DesktopSaveCode.h"

#ifndef __EMSCRIPTEN__

#include <string>
#include <variant>

#include "economy/SaveKeys.h"
#include "economy/SavedStateCheck.h"
#include "platform/core/Engine.h"
#include "platform/sdl/QrEncoder.h"
#include "platform/sdl/SdlClipboard.h"

namespace corvalen::app {

std::shared_ptr<SaveCodeTransfer> DesktopSaveCode::Make(platform::Engine& engine,
                                                        platform::SqlitePreferencesBackend& store, bool window) {
    SaveCodeTransfer::Device device;
    if (window) {
        device.copy = [](const std::string& text, std::function<void(bool, const std::string&)> done) {
            std::string why;
            const bool ok = platform::SdlClipboard::Put(text, why);
            done(ok, why);
        };
        device.paste = [](std::function<void(const std::string&, const std::string&)> done) {
            done(platform::SdlClipboard::Get(), {});
        };
    } else {
        // Without a window there is no system clipboard: a run's scripts copy and paste within the run.
        auto held = std::make_shared<std::string>();
        // Both callbacks hold the same shared string, so a paste sees the last copy, and the
        // string lives as long as either callback does.
        device.copy = [held](const std::string& text, std::function<void(bool, const std::string&)> done) {
            *held = text;
            done(true, {});
        };
        device.paste = [held](std::function<void(const std::string&, const std::string&)> done) { done(*held, {}); };
    }
    // The preferences are read at each call, so an address stored later is found. The engine is
    // captured by reference and must outlive the transfer.
    device.address = [&engine]() -> std::string {
        const auto stored = SavedStateCheck::Stored(engine.Prefs(), SaveKeys::WebAddress().name);
        const auto* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
        return text != nullptr && SavedStateCheck::IsWebAddress(*text) ? *text : std::string();
    };
    device.encode = platform::QrEncoder::Encode;
    device.noAddress = NoAddress;
    return std::make_shared<SaveCodeTransfer>(engine, store, std::move(device));
}

}  // namespace corvalen::app

#endif

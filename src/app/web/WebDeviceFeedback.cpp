// Both calls are guarded: a desktop browser has no navigator.vibrate, an old one no matchMedia, and a page in a
// frame may be refused the vibration; none of it is worth more than doing nothing.
#include "app/web/WebDeviceFeedback.h"

#include <emscripten/emscripten.h>

namespace {

EM_JS(void, corvalen_page_vibrate, (int milliseconds), {
    try {
        if (typeof navigator != = "undefined" && typeof navigator.vibrate == = "function") {
            navigator.vibrate(milliseconds);
        }
    } catch (e) {
    }
});

EM_JS(int, corvalen_page_prefers_reduced_motion, (), {
    try {
        return typeof window !=
               = "undefined" && window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1
                                                                                                                   : 0;
    } catch (e) {
        return 0;
    }
});

}  // namespace

namespace corvalen {

void WebDeviceFeedback::Vibrate(int milliseconds) { corvalen_page_vibrate(milliseconds); }

bool WebDeviceFeedback::PrefersReducedMotion() const { return corvalen_page_prefers_reduced_motion() != 0; }

}  // namespace corvalen

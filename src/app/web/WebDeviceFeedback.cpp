// Both calls are guarded: a desktop browser has no navigator.vibrate, an old one no matchMedia, and a page in a
// frame may be refused the vibration; none of it is worth more than doing nothing. The JavaScript is kept from
// the C++ formatter, which would split its operators.
#include "app/web/WebDeviceFeedback.h"

#include <emscripten/emscripten.h>

namespace {

// clang-format off
EM_JS(void, corvalen_page_vibrate, (int milliseconds), {
    try {
        if (self.navigator && self.navigator.vibrate) {
            self.navigator.vibrate(milliseconds);
        }
    } catch (e) {
    }
});

EM_JS(int, corvalen_page_prefers_reduced_motion, (), {
    try {
        return self.matchMedia && self.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

namespace corvalen {

void WebDeviceFeedback::Vibrate(int milliseconds) { corvalen_page_vibrate(milliseconds); }

bool WebDeviceFeedback::PrefersReducedMotion() const { return corvalen_page_prefers_reduced_motion() != 0; }

}  // namespace corvalen

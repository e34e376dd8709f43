// The context asks for no alpha (the page behind never shows through) and a depth buffer for the 3D pass; WebGL2 is
// OpenGL ES 3.0, which the desktop's shaders are written for. Edges are antialiased as in the desktop's window on a
// screen of fewer than two device pixels a CSS pixel; on a denser one (every phone) the eye cannot find a stair on an
// edge, while multisampling shades each pixel several times: in a software renderer it halves the frame rate. Text is
// smoothed by its own shader either way.
#include "platform/web/WebCanvas.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

// clang-format off
// The safe-area insets in CSS pixels, as the page's #safe-area element has them for padding (web/index.html).
EM_JS(void, corvalen_canvas_safe_area, (double* insets), {
    var probe = document.getElementById("safe-area");
    var style = probe ? getComputedStyle(probe) : null;
    var sides = ["paddingLeft", "paddingTop", "paddingRight", "paddingBottom"];
    for (var i = 0; i < 4; ++i) {
        // A byte address shifted by 3 indexes 8-byte doubles. parseFloat turns "47px" into 47, and
        // text without a number gives NaN, which becomes 0, as does a page without the element.
        HEAPF64[(insets >> 3) + i] = style ? parseFloat(style[sides[i]]) || 0 : 0;
    }
});
// clang-format on

namespace corvalen::platform {

namespace {

std::string GlText(GLenum name) {
    // glGetString gives null on an error, and a std::string must not be built from null.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "?";
}

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::Open(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = emscripten_get_device_pixel_ratio() < CanvasSize::MaximumRatio ? EM_TRUE : EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(Selector, &attributes);
    if (context <= 0) {
        error =
            "this browser cannot draw the game: it offers no WebGL2 here (update the browser, or turn on its "
            "hardware acceleration)";
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        emscripten_webgl_destroy_context(context);
        error = "this browser made a WebGL2 context but cannot draw with it (reload the page)";
        return nullptr;
    }
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->context_ = static_cast<int>(context);
    canvas->description_ = GlText(GL_VERSION) + ", " + GlText(GL_RENDERER);
    canvas->Refresh();
    return canvas;
}

WebCanvas::~WebCanvas() {
    if (context_ > 0) {
        emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
    }
}

bool WebCanvas::Refresh() {
    double width = 0;
    double height = 0;
    emscripten_get_element_css_size(Selector, &width, &height);
    const CanvasSize next = CanvasSize::For(width, height, emscripten_get_device_pixel_ratio());
    const bool changed = next.pixelWidth != size_.pixelWidth || next.pixelHeight != size_.pixelHeight;
    // Stored even when the pixel size is unchanged, so that the CSS size kept beside it follows
    // the page too.
    size_ = next;
    if (changed) {
        // Setting a canvas's width or height clears it and its drawing buffer, even at the same
        // value, so this is done only on a real change.
        emscripten_set_canvas_element_size(Selector, size_.pixelWidth, size_.pixelHeight);
        double css[4] = {};
        corvalen_canvas_safe_area(css);
        // Pixels per CSS pixel on each axis. A canvas 390 wide in CSS and 1170 in pixels gives 3,
        // so a left inset of 20 becomes 60.
        const double across = size_.pixelWidth / size_.cssWidth;
        const double down = size_.pixelHeight / size_.cssHeight;
        insets_ = {static_cast<float>(css[0] * across), static_cast<float>(css[1] * down),
                   static_cast<float>(css[2] * across), static_cast<float>(css[3] * down)};
    }
    return changed;
}

}  // namespace corvalen::platform

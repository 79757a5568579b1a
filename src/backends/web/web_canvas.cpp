#include "backends/web/web_canvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

// The page's safe-area insets in CSS pixels, from the custom properties the shell page sets to
// env(safe-area-inset-*) on the root element; 0 for any it does not set.
// JavaScript: kept out of the C++ formatter, which would break it.
// clang-format off
EM_JS(double, soiree_safe_inset, (int side), {
    const names = [ "--safe-top", "--safe-right", "--safe-bottom", "--safe-left" ];
    const value = parseFloat(getComputedStyle(document.documentElement).getPropertyValue(names[side]));
    return isFinite(value) ? value : 0;
});
// clang-format on

namespace soiree::web {

namespace {

EM_BOOL OnContextLost(int, const void*, void* user) {
    static_cast<WebCanvas*>(user)->MarkLost(true);
    return EM_TRUE;  // the browser may give it back only when the page says it wants it
}

EM_BOOL OnContextRestored(int, const void*, void* user) {
    static_cast<WebCanvas*>(user)->MarkLost(false);
    return EM_TRUE;
}

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::Open(std::string& error) {
    double cssWidth = 0.0, cssHeight = 0.0;
    if (emscripten_get_element_css_size(kCanvasSelector, &cssWidth, &cssHeight) !=
        EMSCRIPTEN_RESULT_SUCCESS) {
        error = std::string("the page has no canvas element \"") + kCanvasSelector + "\"";
        return nullptr;
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The world is drawn, multisampled and with its depth, off screen (world_target.h); the canvas
    // only takes it and the UI over it.
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    // The page's compositor shows each finished frame; nothing reads the buffer back later, so the
    // browser may swap it rather than copy it.
    attributes.preserveDrawingBuffer = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvasSelector, &attributes);
    if (context <= 0) {
        error = "this browser cannot draw WebGL 2 on the canvas (WebGL 2 is off or missing)";
        return nullptr;
    }
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->_context = static_cast<int>(context);
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "the canvas's WebGL 2 context cannot be made current";
        return nullptr;
    }
    canvas->Fit();
    emscripten_set_webglcontextlost_callback(kCanvasSelector, canvas.get(), EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvasSelector, canvas.get(), EM_FALSE, OnContextRestored);
    return canvas;
}

WebCanvas::~WebCanvas() {
    if (_context <= 0)
        return;
    emscripten_set_webglcontextlost_callback(kCanvasSelector, nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(kCanvasSelector, nullptr, EM_FALSE, nullptr);
    emscripten_webgl_destroy_context(_context);
}

void WebCanvas::MarkLost(bool lost) {
    _lost = lost;
    if (!lost)
        _restored = true;
}

bool WebCanvas::TakeRestored() {
    const bool restored = _restored;
    _restored = false;
    return restored;
}

CanvasSize WebCanvas::Fit() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvasSelector, &cssWidth, &cssHeight);
    const CanvasSize size = DrawingBufferFor(cssWidth, cssHeight, emscripten_get_device_pixel_ratio());
    if (size.width != _size.width || size.height != _size.height)
        emscripten_set_canvas_element_size(kCanvasSelector, size.width, size.height);
    _size = size;
    return _size;
}

SafeInsets WebCanvas::Insets() {
    return {soiree_safe_inset(0), soiree_safe_inset(1), soiree_safe_inset(2), soiree_safe_inset(3)};
}

}  // namespace soiree::web

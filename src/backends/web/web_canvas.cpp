#include "backends/web/web_canvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

// The page's safe-area insets in CSS pixels, from the custom properties the shell page sets to
// env(safe-area-inset-*) on the root element; 0 for any it does not set.
EM_JS(double, soiree_safe_inset, (int side), {
    const names = [ "--safe-top", "--safe-right", "--safe-bottom", "--safe-left" ];
    const value = parseFloat(getComputedStyle(document.documentElement).getPropertyValue(names[side]));
    return isFinite(value) ? value : 0;
});

namespace soiree::web {

Rect SafeAreaOf(const CanvasSize& size, const SafeInsets& insets) {
    const auto scale = static_cast<float>(size.pixelsPerCssPixel);
    const auto width = static_cast<float>(size.width);
    const auto height = static_cast<float>(size.height);
    const float left = std::max(0.0f, static_cast<float>(insets.left) * scale);
    const float right = std::max(0.0f, static_cast<float>(insets.right) * scale);
    const float top = std::max(0.0f, static_cast<float>(insets.top) * scale);
    const float bottom = std::max(0.0f, static_cast<float>(insets.bottom) * scale);
    if (left + right >= width || top + bottom >= height)
        return {0.0f, 0.0f, width, height};
    return {left, bottom, width - left - right, height - top - bottom};
}

std::unique_ptr<WebCanvas> WebCanvas::Open(std::string& error) {
    double cssWidth = 0.0, cssHeight = 0.0;
    if (emscripten_get_element_css_size(kCanvasSelector, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = std::string("the page has no canvas element \"") + kCanvasSelector + "\"";
        return nullptr;
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = true;
    attributes.antialias = true;
    // Screenshots and tests read the finished frame back.
    attributes.preserveDrawingBuffer = true;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvasSelector, &attributes);
    if (context <= 0) {
        error = "this browser cannot draw WebGL 2 on the canvas (error " + std::to_string(context) + ")";
        return nullptr;
    }
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->_context = static_cast<int>(context);
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "the canvas's WebGL 2 context cannot be made current";
        return nullptr;
    }
    canvas->Fit();
    return canvas;
}

WebCanvas::~WebCanvas() {
    if (_context > 0)
        emscripten_webgl_destroy_context(_context);
}

CanvasSize WebCanvas::Fit() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvasSelector, &cssWidth, &cssHeight);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaximumPixelRatio);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    if (width != _size.width || height != _size.height) {
        emscripten_set_canvas_element_size(kCanvasSelector, width, height);
        _size.width = width;
        _size.height = height;
    }
    // The buffer's pixels per CSS pixel, exactly, after the rounding.
    _size.pixelsPerCssPixel = cssWidth > 0.0 ? static_cast<double>(width) / cssWidth : ratio;
    return _size;
}

SafeInsets WebCanvas::Insets() {
    return {soiree_safe_inset(0), soiree_safe_inset(1), soiree_safe_inset(2), soiree_safe_inset(3)};
}

}  // namespace soiree::web

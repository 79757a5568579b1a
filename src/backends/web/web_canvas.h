#pragma once
// The game's canvas in the page: a WebGL 2 context (OpenGL ES 3.0) on the <canvas id="canvas"> the
// shell page stretches over the whole browser window. Each frame the canvas's drawing buffer is
// matched to its size on the page times the device's pixel ratio (capped, so a phone with a
// ratio of 3 does not shade nine pixels per CSS pixel), and the safe area the page reports
// (CSS env(safe-area-inset-*), kept in custom properties by the shell page) is read in pixels.
//
// Ownership: Open returns the only owner; destroying it destroys the context. Main thread only.
#include <memory>
#include <string>

#include "backends/web/canvas_geometry.h"

namespace soiree::web {

// The canvas element the shell page holds, as emscripten's html5.h names elements.
inline constexpr const char* kCanvasSelector = "#canvas";

class WebCanvas {
public:
    // Makes the WebGL 2 context on the canvas current. Returns nullptr and sets `error` naming
    // what failed (no canvas, no WebGL 2).
    static std::unique_ptr<WebCanvas> Open(std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Resizes the drawing buffer to the canvas's size on the page when that changed; returns it.
    CanvasSize Fit();
    // The safe-area insets the page reports now.
    static SafeInsets Insets();

private:
    WebCanvas() = default;
    int _context = 0;
    CanvasSize _size;
};

}  // namespace soiree::web

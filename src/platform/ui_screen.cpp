/*
 * Holds the scene's pixel size and safe area within bounds and passes layout requests on to its
 * canvases. SetSize resets the safe area and lays out every canvas at once, while SetSafeArea only
 * stores the clipped rectangle and starts no layout itself. A caller that sets both therefore has
 * to set the size first, or its safe area is lost.
 */
#include "platform/ui_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/ui.h"

namespace soiree {

Screen& Screen::Of(Scene& scene) {
    if (Screen* screen = scene.GetSystem<Screen>())
        return *screen;
    return scene.AddSystem<Screen>(scene);
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaximumScreenSide || height > kMaximumScreenSide) {
        Log::Error("Screen: size must be between 1 and " + std::to_string(kMaximumScreenSide) +
                   " pixels a side (got " + std::to_string(width) + "x" + std::to_string(height) + ")");
        return;
    }
    _width = width;
    _height = height;
    _safeArea = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    LayoutCanvases();
}

void Screen::SetSafeArea(const Rect& area) {
    // std::clamp lets NaN through, because comparisons with NaN are false, so such numbers have to
    // be turned away before the clipping.
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
        !std::isfinite(area.height)) {
        Log::Error("Screen: safe area must be finite numbers; kept the previous one");
        return;
    }
    const float right = static_cast<float>(_width);
    const float top = static_cast<float>(_height);
    const float x0 = std::clamp(area.x, 0.0f, right);
    const float y0 = std::clamp(area.y, 0.0f, top);
    // The far edges are clamped upward from x0 and y0, so the clipped size never goes negative. On
    // a screen 1080 wide, x -20 with width 1200 gives x0 0 and a right edge of 1180 cut to 1080.
    const float x1 = std::clamp(area.x + std::max(area.width, 0.0f), x0, right);
    const float y1 = std::clamp(area.y + std::max(area.height, 0.0f), y0, top);
    const Rect clipped{x0, y0, x1 - x0, y1 - y0};
    if (!(clipped == area)) {
        Log::Warning("Screen: safe area (" + std::to_string(area.x) + ", " + std::to_string(area.y) + ", " +
                     std::to_string(area.width) + ", " + std::to_string(area.height) +
                     ") reaches outside the " + std::to_string(_width) + "x" + std::to_string(_height) +
                     " screen; cut to it");
    }
    _safeArea = clipped;
}

void Screen::LayoutCanvases() {
    for (Canvas* canvas : _scene->Existing<Canvas>()) canvas->Layout();
}

void Screen::LayoutShownCanvases() {
    for (Canvas* canvas : _scene->Active<Canvas>()) canvas->Layout(false);
}

}  // namespace soiree

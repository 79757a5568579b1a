#pragma once
// The arithmetic between the page's CSS pixels and the game's screen pixels: the drawing buffer a
// canvas gets for its size on the page, where a pointer lands on it, and the safe area its insets
// leave. No browser calls, so the desktop's tests check it.
#include <algorithm>
#include <cmath>

#include "platform/math.h"
#include "platform/ui_screen.h"

namespace soiree::web {

// Most drawing-buffer pixels per CSS pixel: a phone with a ratio of 3 would shade nine pixels per
// CSS pixel for little that a player sees.
inline constexpr double kMaximumPixelRatio = 2.0;

struct CanvasSize {
    int width = 0;  // drawing buffer in pixels
    int height = 0;
    double pixelsPerCssPixel = 1.0;  // what a pointer's CSS position is multiplied by
};

// Safe-area insets in CSS pixels.
struct SafeInsets {
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double left = 0.0;
};

// The drawing buffer of a canvas `cssWidth` x `cssHeight` CSS pixels on a display of
// `devicePixelRatio` (kept within 1 and kMaximumPixelRatio), at least one pixel each way.
inline CanvasSize DrawingBufferFor(double cssWidth, double cssHeight, double devicePixelRatio) {
    const double ratio = std::clamp(devicePixelRatio, 1.0, kMaximumPixelRatio);
    CanvasSize size;
    size.width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    size.height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // The buffer's pixels per CSS pixel, exactly, after the rounding.
    size.pixelsPerCssPixel = cssWidth > 0.0 ? static_cast<double>(size.width) / cssWidth : ratio;
    return size;
}

// Most pixels per CSS pixel the 3D world is drawn at (the UI over it keeps the drawing buffer's
// own): a phone with a ratio of 2 shades a quarter of the pixels, and the world's shapes stay as
// sharp as on a screen of ratio 1, while text keeps its crisp edges.
inline constexpr double kMaximumWorldPixelRatio = 1.0;

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The size the 3D world is drawn at on `canvas` before it is stretched over the whole drawing
// buffer: scaled down to kMaximumWorldPixelRatio, never up, at least one pixel each way.
inline PixelSize WorldSizeFor(const CanvasSize& canvas) {
    const double scale = std::min(1.0, kMaximumWorldPixelRatio / std::max(canvas.pixelsPerCssPixel, 1e-6));
    return {std::max(1, static_cast<int>(std::lround(canvas.width * scale))),
            std::max(1, static_cast<int>(std::lround(canvas.height * scale)))};
}

// The canvas pixel (origin bottom-left, y up) of a CSS position from the page's top-left corner
// (y down): the shell page lays the canvas over the whole window from there.
inline Vector2 CanvasPixel(const CanvasSize& canvas, double x, double y) {
    return {static_cast<float>(x * canvas.pixelsPerCssPixel),
            static_cast<float>(canvas.height) - static_cast<float>(y * canvas.pixelsPerCssPixel)};
}

// The safe area of `canvas` with `insets`, in pixels with the origin bottom-left, as the game's
// Screen takes it: the top inset shortens it from above, the bottom one lifts it. Negative insets
// count as none; insets that leave nothing give the whole canvas.
inline Rect SafeAreaOf(const CanvasSize& canvas, const SafeInsets& insets) {
    const auto scale = static_cast<float>(canvas.pixelsPerCssPixel);
    const auto width = static_cast<float>(canvas.width);
    const auto height = static_cast<float>(canvas.height);
    const float left = std::max(0.0f, static_cast<float>(insets.left) * scale);
    const float right = std::max(0.0f, static_cast<float>(insets.right) * scale);
    const float top = std::max(0.0f, static_cast<float>(insets.top) * scale);
    const float bottom = std::max(0.0f, static_cast<float>(insets.bottom) * scale);
    if (left + right >= width || top + bottom >= height)
        return {0.0f, 0.0f, width, height};
    return {left, bottom, width - left - right, height - top - bottom};
}

}  // namespace soiree::web

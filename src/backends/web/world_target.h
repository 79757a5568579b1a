#pragma once
// Where the page draws the 3D world: a multisampled colour and depth target off screen, sized to
// the world's drawing size (WorldSizeFor), resolved and stretched over the canvas before the UI is
// drawn over it at the canvas's full resolution. The canvas itself has no multisampling, depth or
// stencil: the world's edges are smoothed here, and the UI smooths its own.
//
// Ownership: owns its GL objects and frees them in its destructor; create and destroy it while the
// canvas's context is current (a restored context needs a new one). Main thread only.
#include <string>

#include "backends/web/canvas_geometry.h"

namespace soiree::web {

class WorldTarget {
public:
    WorldTarget() = default;
    ~WorldTarget();
    WorldTarget(const WorldTarget&) = delete;
    WorldTarget& operator=(const WorldTarget&) = delete;

    // Binds the target for drawing the world, at `size` (made anew when the size changed).
    // Returns false and sets `error` when the browser cannot make a target of that size.
    bool Bind(const PixelSize& size, std::string& error);
    // Resolves what was drawn since Bind and stretches it over the `canvasWidth` x `canvasHeight`
    // drawing buffer, which is bound afterwards.
    void Present(int canvasWidth, int canvasHeight);

private:
    bool Make(const PixelSize& size, std::string& error);
    void Free();

    PixelSize _size;
    unsigned int _multisampled = 0;  // framebuffers
    unsigned int _resolved = 0;
    unsigned int _samples = 0;  // renderbuffers
    unsigned int _depth = 0;
    unsigned int _colour = 0;
};

}  // namespace soiree::web

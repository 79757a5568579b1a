#pragma once
// The window's input as the game's UI sees it: mouse buttons and touches become pointer events of
// the scene's EventSystem, and WASD / arrow keys drive a virtual finger on the floating joystick
// (see key_finger.h). Coordinates are converted from SDL's window points (origin top-left) to
// screen pixels of the drawable (origin bottom-left).
//
// Ownership: keeps no scene pointer between calls; the caller passes the running scene each time.
// Main thread only; not during a scene step.
#include <cstdint>
#include <map>

#include "backends/sdl/key_finger.h"
#include "backends/sdl/key_press_point.h"
#include "backends/sdl/sdl_window.h"
#include "platform/scene.h"

union SDL_Event;

namespace soiree::sdl {

// Pointer ids the window uses: the mouse, the keys' virtual finger, then touches from kFirstTouchPointer.
inline constexpr int kMousePointer = 0;
inline constexpr int kKeyPointer = 1;
inline constexpr int kFirstTouchPointer = 2;

// The window's size in points (SDL's pointer coordinates) and its drawable in pixels.
struct WindowGeometry {
    PixelSize points;
    PixelSize pixels;
};

class SdlInput {
public:
    // Feeds one SDL event to `scene`'s event system (mouse, touch) or to the key finger.
    void Handle(const SDL_Event& event, Scene& scene, const WindowGeometry& window);
    // Once per frame, before the scene's frame: what the key finger does.
    void Step(Scene& scene);
    // The window lost focus: held keys and buttons will not report their release, so let go now.
    void ReleaseAll(Scene& scene);

private:
    void Key(int keycode, bool down);
    int TouchPointer(int64_t fingerId, bool create);

    KeyFinger _keys;
    bool _mouseDown = false;
    std::map<int64_t, int> _touches;
    int _nextTouchPointer = kFirstTouchPointer;
};

}  // namespace soiree::sdl

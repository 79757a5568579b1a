#pragma once
// The window's input as the game's UI sees it: mouse buttons and touches become pointer events of
// the scene's EventSystem, and WASD / arrow keys drive a virtual finger on the floating joystick
// (see key_finger.h). Coordinates are converted from SDL's window points (origin top-left) to
// screen pixels of the drawable (origin bottom-left).
//
// Ownership: keeps no scene pointer between calls; the caller passes the running scene each time.
// Main thread only; not during a scene step.
#include "backends/sdl/finger_book.h"
#include "backends/sdl/key_finger.h"
#include "backends/sdl/key_press_point.h"
#include "backends/sdl/sdl_window.h"
#include "platform/scene.h"

union SDL_Event;

namespace soiree {
class EventSystem;
}

namespace soiree::sdl {

// The window's size in points (SDL's pointer coordinates) and its drawable in pixels.
struct WindowGeometry {
    PixelSize points;
    PixelSize pixels;
};

class SdlInput {
public:
    // Hears every pointer event the input sends to a scene, with its pointer id (for recording play).
    using PointerListener = FingerBook::Listener;
    void SetPointerListener(PointerListener listener) { _listener = std::move(listener); }

    // Feeds one SDL event to `scene`'s event system (mouse, touch) or to the key finger.
    void Handle(const SDL_Event& event, Scene& scene, const WindowGeometry& window);
    // Once per frame, before the scene's frame: what the key finger does.
    void Step(Scene& scene);
    // The window lost focus: held keys and buttons will not report their release, so let go now.
    void ReleaseAll(Scene& scene);

private:
    void Key(int keycode, bool down);
    void Send(EventSystem& events, FingerEvent::Kind kind, int pointer, const Vector2& position);

    KeyFinger _keys;
    FingerBook _fingers;
    PointerListener _listener;
};

}  // namespace soiree::sdl

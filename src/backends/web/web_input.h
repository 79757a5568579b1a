#pragma once
// The page's input as the game's UI sees it: touches (each finger its own pointer, so the
// floating joystick follows one thumb while another taps), the left mouse button and WASD / arrow
// keys (a virtual finger on the joystick, as on the desktop: key_finger.h) become pointer events
// of the running scene's EventSystem. Browser callbacks only queue what happened, in CSS pixels;
// Deliver turns the queue into pointer events in the canvas's pixels (origin bottom-left) once per
// frame, so no scene is kept between frames.
//
// Touches are not turned into mouse events by the browser: the touch callbacks cancel them, and
// also the page's scrolling and zooming under a finger.
//
// Ownership: Listen registers callbacks that point at this object; it stays alive (the app's
// lifetime) and unregisters them in its destructor. Main thread only.
#include <vector>

#include "backends/sdl/finger_book.h"
#include "backends/sdl/key_finger.h"
#include "backends/web/web_canvas.h"
#include "platform/scene.h"

namespace soiree::web {

// One thing a finger, the mouse or a key did, as a browser callback saw it.
struct InputEvent {
    enum class Kind { Down, Move, Up, Key, ReleaseAll };
    Kind kind = Kind::Down;
    int pointer = 0;  // Down, Move, Up
    double x = 0.0;   // CSS pixels from the page's top-left corner, where the canvas starts
    double y = 0.0;
    sdl::SteerKey key = sdl::SteerKey::Up;  // Key
    bool keyDown = false;
};

class WebInput {
public:
    WebInput() = default;
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Registers the touch and mouse callbacks on the canvas and the key callbacks on the window.
    // The page's focus loss is the app's to follow: it queues a ReleaseAll.
    void Listen();

    // Queues what a callback saw. Exposed so the mapping can be driven without a browser.
    void Queue(const InputEvent& event) { _queued.push_back(event); }
    // Which pointer each touch holds and whether the mouse is down, kept as the callbacks see them.
    sdl::FingerBook& fingers() { return _fingers; }

    // Once per frame, before the scene's frame: the queued events and the key finger's step go to
    // `scene`'s event system, positions scaled by `canvas`.
    void Deliver(Scene& scene, const CanvasSize& canvas);

private:
    void ReleaseAll(Scene& scene);
    void StepKeys(Scene& scene);

    std::vector<InputEvent> _queued;
    sdl::KeyFinger _keys;
    sdl::FingerBook _fingers;
    bool _listening = false;
};

}  // namespace soiree::web

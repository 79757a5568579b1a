/*
 * Turns browser touch, mouse and key callbacks into pointer events for the scene's EventSystem, in
 * two stages. The callbacks filter what the browser reports, settle pointer numbers and the mouse
 * state in the finger book at once, and append InputEvents to the queue. Deliver later empties
 * that queue in arrival order, scales positions to canvas pixels and steps the key finger once at
 * the end. Key events take a longer way than the others: they only change the state of `_keys`,
 * and StepKeys sends whatever finger event comes of it.
 */
#include "backends/web/web_input.h"

#include <emscripten/html5.h>

#include <cstring>
#include <optional>

#include "backends/sdl/key_press_point.h"
#include "platform/ui_event_system.h"

namespace soiree::web {

namespace {

// Every touch of the event whose state changed, as a Down, Move or Up.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    auto& input = *static_cast<WebInput*>(user);
    for (int index = 0; index < event->numTouches; ++index) {
        const EmscriptenTouchPoint& touch = event->touches[index];
        // The list also holds fingers that are merely resting on the screen; queueing those would
        // repeat events for pointers that did nothing.
        if (!touch.isChanged)
            continue;
        InputEvent queued;
        queued.x = static_cast<double>(touch.clientX);
        queued.y = static_cast<double>(touch.clientY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            queued.kind = InputEvent::Kind::Down;
            queued.pointer = input.fingers().TouchPointer(touch.identifier, true);
        } else {
            // Only a touch start passes true here. A move or end whose touch has no pointer comes
            // back negative and is dropped, so the scene gets no Move or Up from it.
            queued.pointer = input.fingers().TouchPointer(touch.identifier, false);
            if (queued.pointer < 0)
                continue;
            // A cancelled touch arrives here too and counts as an Up, so a pointer the browser
            // takes away does not stay pressed.
            queued.kind = type == EMSCRIPTEN_EVENT_TOUCHMOVE ? InputEvent::Kind::Move : InputEvent::Kind::Up;
            // The pointer number was read above, before the book forgets the touch; the other way
            // round the Up would have no pointer to name.
            if (queued.kind == InputEvent::Kind::Up)
                input.fingers().EndTouch(touch.identifier);
        }
        input.Queue(queued);
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    auto& input = *static_cast<WebInput*>(user);
    // Presses and releases of other buttons are left to the browser. Moves skip this test, as
    // their `button` field does not tell which button is held.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0)
        return EM_FALSE;
    InputEvent queued;
    queued.pointer = sdl::kMousePointer;
    queued.x = static_cast<double>(event->clientX);
    queued.y = static_cast<double>(event->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        queued.kind = InputEvent::Kind::Down;
        // The state changes as the callback runs, not on delivery, so a press, move and release
        // that all come between two frames are still queued as a full Down, Move, Up.
        input.fingers().SetMouseDown(true);
    } else if (!input.fingers().mouseDown()) {
        // The move and release callbacks sit on the window, so they also report a mouse that was
        // never pressed on the canvas; those events stay with the page.
        return EM_FALSE;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        queued.kind = InputEvent::Kind::Move;
    } else {
        queued.kind = InputEvent::Kind::Up;
        input.fingers().SetMouseDown(false);
    }
    input.Queue(queued);
    return EM_TRUE;
}

// `code` names the key's position, not its letter, so the four keys keep their shape on other
// layouts: on a French keyboard the key marked Z reports "KeyW" and gives Up. Other keys give
// nullopt.
std::optional<sdl::SteerKey> SteerKeyOf(const char* code) {
    if (std::strcmp(code, "KeyW") == 0 || std::strcmp(code, "ArrowUp") == 0)
        return sdl::SteerKey::Up;
    if (std::strcmp(code, "KeyS") == 0 || std::strcmp(code, "ArrowDown") == 0)
        return sdl::SteerKey::Down;
    if (std::strcmp(code, "KeyA") == 0 || std::strcmp(code, "ArrowLeft") == 0)
        return sdl::SteerKey::Left;
    if (std::strcmp(code, "KeyD") == 0 || std::strcmp(code, "ArrowRight") == 0)
        return sdl::SteerKey::Right;
    return std::nullopt;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* user) {
    const std::optional<sdl::SteerKey> key = SteerKeyOf(event->code);
    // Keys that do not steer return false, which leaves the browser's own shortcuts working.
    if (!key)
        return EM_FALSE;
    // A held key's auto-repeats are not queued, yet they still return true below, or the page
    // would start scrolling while an arrow is held.
    if (!event->repeat) {
        InputEvent queued;
        queued.kind = InputEvent::Kind::Key;
        queued.key = *key;
        queued.keyDown = type == EMSCRIPTEN_EVENT_KEYDOWN;
        static_cast<WebInput*>(user)->Queue(queued);
    }
    return EM_TRUE;  // the arrows do not scroll the page
}

// Registers the callbacks with `input`, or takes them away when it is null.
void SetCallbacks(WebInput* input) {
    const bool on = input != nullptr;
    // The browser sends a touch's later events to the element it began on, so the canvas is enough
    // for touches; the mouse needs the window for that. Removal must name the same targets as
    // registration.
    emscripten_set_touchstart_callback(kCanvasSelector, input, EM_FALSE, on ? OnTouch : nullptr);
    emscripten_set_touchmove_callback(kCanvasSelector, input, EM_FALSE, on ? OnTouch : nullptr);
    emscripten_set_touchend_callback(kCanvasSelector, input, EM_FALSE, on ? OnTouch : nullptr);
    emscripten_set_touchcancel_callback(kCanvasSelector, input, EM_FALSE, on ? OnTouch : nullptr);
    // A drag that leaves the canvas goes on, and its release anywhere ends it.
    emscripten_set_mousedown_callback(kCanvasSelector, input, EM_FALSE, on ? OnMouse : nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_FALSE,
                                      on ? OnMouse : nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_FALSE, on ? OnMouse : nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_FALSE, on ? OnKey : nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_FALSE, on ? OnKey : nullptr);
}

}  // namespace

WebInput::~WebInput() {
    // An object that never listened must not clear callbacks that another one registered on the
    // same targets.
    if (_listening)
        SetCallbacks(nullptr);
}

void WebInput::Listen() {
    _listening = true;
    SetCallbacks(this);
}

void WebInput::Deliver(Scene& scene, const CanvasSize& canvas) {
    EventSystem& events = EventSystem::Of(scene);
    // Taken first: a pointer handler must not see the queue it is read from grow.
    std::vector<InputEvent> queued;
    // The swap also leaves `_queued` empty, so events queued by a handler wait for the next
    // Deliver.
    queued.swap(_queued);
    for (const InputEvent& event : queued) {
        // Scaled by the canvas size of this frame, not the size when the event was queued. Key and
        // ReleaseAll events make no use of the position.
        const Vector2 at = CanvasPixel(canvas, event.x, event.y);
        switch (event.kind) {
            case InputEvent::Kind::Down:
                events.PointerDown(event.pointer, at);
                break;
            case InputEvent::Kind::Move:
                events.PointerMove(event.pointer, at);
                break;
            case InputEvent::Kind::Up:
                events.PointerUp(event.pointer, at);
                break;
            case InputEvent::Kind::Key:
                _keys.SetKey(event.key, event.keyDown);
                break;
            case InputEvent::Kind::ReleaseAll:
                // Handled in its place in the queue: pointer events queued before it reach the
                // scene first, and those after it are delivered as usual.
                ReleaseAll(scene);
                break;
        }
    }
    // Runs each frame, even with an empty queue, after all queued key changes are in `_keys`.
    StepKeys(scene);
}

void WebInput::StepKeys(Scene& scene) {
    float reach = 0.0f;
    const Vector2 base = sdl::KeyPressPoint(scene, reach);
    if (const std::optional<sdl::FingerEvent> finger = _keys.Step(base, reach))
        sdl::SendFinger(EventSystem::Of(scene), sdl::kKeyPointer, *finger);
}

void WebInput::ReleaseAll(Scene& scene) {
    // Letting go of the keys only changes `_keys`; the step right after sends the resulting finger
    // event now, instead of after the rest of the queue.
    _keys.ReleaseAllKeys();
    StepKeys(scene);
    _fingers.ReleaseHeld(EventSystem::Of(scene));
}

}  // namespace soiree::web

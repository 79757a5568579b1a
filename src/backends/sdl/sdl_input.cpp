/*
 * Translates SDL's keyboard, mouse and touch events into pointer events for the scene's UI. Mouse
 * and touch events are converted to bottom-left pixel coordinates and sent as they arrive in
 * Handle. Keys merely change state there; Step turns that state into a finger event once per
 * frame. All of them leave through Send, except the forced mouse and touch releases, which
 * FingerBook sends and reports to the same listener.
 */
#include "backends/sdl/sdl_input.h"

#include <SDL.h>

#include "platform/ui.h"
#include "platform/ui_event_system.h"
#include "platform/ui_screen.h"

namespace soiree::sdl {

namespace {

// Scales window points to pixels and flips y. With 800x600 points on 1600x1200 pixels, the point
// (100, 50) becomes (200, 1100). A window without size in points uses a scale of 1 to avoid
// dividing by zero.
Vector2 FromWindowPoint(const WindowGeometry& window, float x, float y) {
    const PixelSize points = window.points;
    const PixelSize pixels = window.pixels;
    const float sx =
        points.width > 0 ? static_cast<float>(pixels.width) / static_cast<float>(points.width) : 1.0f;
    const float sy =
        points.height > 0 ? static_cast<float>(pixels.height) / static_cast<float>(points.height) : 1.0f;
    return {x * sx, static_cast<float>(pixels.height) - y * sy};
}

// SDL gives touch positions as fractions of the window with y down, so (0.25, 0.25) on 1600x1200
// pixels becomes (400, 900).
Vector2 FromTouch(const WindowGeometry& window, float x, float y) {
    const PixelSize pixels = window.pixels;
    return {x * static_cast<float>(pixels.width), (1.0f - y) * static_cast<float>(pixels.height)};
}

}  // namespace

void SdlInput::Key(int keycode, bool down) {
    switch (keycode) {
        case SDLK_w:
        case SDLK_UP:
            _keys.SetKey(SteerKey::Up, down);
            break;
        case SDLK_s:
        case SDLK_DOWN:
            _keys.SetKey(SteerKey::Down, down);
            break;
        case SDLK_a:
        case SDLK_LEFT:
            _keys.SetKey(SteerKey::Left, down);
            break;
        case SDLK_d:
        case SDLK_RIGHT:
            _keys.SetKey(SteerKey::Right, down);
            break;
        default:
            break;
    }
}

// The event system handles the event before the listener hears of it, the same order as in
// FingerBook::ReleaseHeld.
void SdlInput::Send(EventSystem& events, FingerEvent::Kind kind, int pointer, const Vector2& position) {
    const FingerEvent finger{kind, position};
    SendFinger(events, pointer, finger);
    if (_listener)
        _listener(pointer, finger);
}

void SdlInput::Handle(const SDL_Event& event, Scene& scene, const WindowGeometry& window) {
    EventSystem& events = EventSystem::Of(scene);
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats are skipped, so a key still held after ReleaseAll does not press the finger
            // again until it is struck anew.
            if (event.key.repeat == 0)
                Key(event.key.keysym.sym, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event; taking both would press twice for one
            // finger.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            _fingers.SetMouseDown(true);
            Send(events, FingerEvent::Kind::Press, kMousePointer,
                 FromWindowPoint(window, static_cast<float>(event.button.x),
                                 static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !_fingers.mouseDown())
                break;
            Send(events, FingerEvent::Kind::Drag, kMousePointer,
                 FromWindowPoint(window, static_cast<float>(event.motion.x),
                                 static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // A button up without a recorded press is dropped, such as the one that follows after
            // ReleaseAll already let the mouse go.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !_fingers.mouseDown())
                break;
            _fingers.SetMouseDown(false);
            Send(events, FingerEvent::Kind::Release, kMousePointer,
                 FromWindowPoint(window, static_cast<float>(event.button.x),
                                 static_cast<float>(event.button.y)));
            break;
        case SDL_FINGERDOWN:
            Send(events, FingerEvent::Kind::Press, _fingers.TouchPointer(event.tfinger.fingerId, true),
                 FromTouch(window, event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION: {
            const int pointer = _fingers.TouchPointer(event.tfinger.fingerId, false);
            // A touch that ReleaseAll has ended has no id any more, so its remaining motion is
            // ignored until it lifts and touches again.
            if (pointer >= 0)
                Send(events, FingerEvent::Kind::Drag, pointer,
                     FromTouch(window, event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            const int pointer = _fingers.TouchPointer(event.tfinger.fingerId, false);
            if (pointer < 0)
                break;
            Send(events, FingerEvent::Kind::Release, pointer,
                 FromTouch(window, event.tfinger.x, event.tfinger.y));
            _fingers.EndTouch(event.tfinger.fingerId);
            break;
        }
        default:
            break;
    }
}

void SdlInput::Step(Scene& scene) {
    float reach = 0.0f;
    // The base is looked up each frame, but KeyFinger uses it just for a new press; the reach
    // counts for each drag.
    const Vector2 base = KeyPressPoint(scene, reach);
    const std::optional<FingerEvent> finger = _keys.Step(base, reach);
    if (!finger)
        return;
    Send(EventSystem::Of(scene), finger->kind, kKeyPointer, finger->position);
}

void SdlInput::ReleaseAll(Scene& scene) {
    // Clearing the keys sends nothing by itself. The Step that follows sees no key held and
    // releases the virtual finger at its last point, so the order matters.
    _keys.ReleaseAllKeys();
    Step(scene);
    _fingers.ReleaseHeld(EventSystem::Of(scene), _listener);
}

}  // namespace soiree::sdl

#include "backends/sdl/sdl_input.h"

#include <SDL.h>

#include "platform/ui.h"
#include "platform/ui_event_system.h"
#include "platform/ui_screen.h"

namespace soiree::sdl {

namespace {

Vector2 FromWindowPoint(const WindowGeometry& window, float x, float y) {
    const PixelSize points = window.points;
    const PixelSize pixels = window.pixels;
    const float sx =
        points.width > 0 ? static_cast<float>(pixels.width) / static_cast<float>(points.width) : 1.0f;
    const float sy =
        points.height > 0 ? static_cast<float>(pixels.height) / static_cast<float>(points.height) : 1.0f;
    return {x * sx, static_cast<float>(pixels.height) - y * sy};
}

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

int SdlInput::TouchPointer(int64_t fingerId, bool create) {
    auto found = _touches.find(fingerId);
    if (found != _touches.end())
        return found->second;
    if (!create)
        return -1;
    const int pointer = _nextTouchPointer++;
    _touches[fingerId] = pointer;
    return pointer;
}

void SdlInput::Send(EventSystem& events, FingerEvent::Kind kind, int pointer, const Vector2& position) {
    switch (kind) {
        case FingerEvent::Kind::Press:
            events.PointerDown(pointer, position);
            break;
        case FingerEvent::Kind::Drag:
            events.PointerMove(pointer, position);
            break;
        case FingerEvent::Kind::Release:
            events.PointerUp(pointer, position);
            break;
    }
    if (_listener)
        _listener(pointer, FingerEvent{kind, position});
}

void SdlInput::Handle(const SDL_Event& event, Scene& scene, const WindowGeometry& window) {
    EventSystem& events = EventSystem::Of(scene);
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat == 0)
                Key(event.key.keysym.sym, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            _mouseDown = true;
            Send(events, FingerEvent::Kind::Press, kMousePointer,
                 FromWindowPoint(window, static_cast<float>(event.button.x),
                                 static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown)
                break;
            Send(events, FingerEvent::Kind::Drag, kMousePointer,
                 FromWindowPoint(window, static_cast<float>(event.motion.x),
                                 static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !_mouseDown)
                break;
            _mouseDown = false;
            Send(events, FingerEvent::Kind::Release, kMousePointer,
                 FromWindowPoint(window, static_cast<float>(event.button.x),
                                 static_cast<float>(event.button.y)));
            break;
        case SDL_FINGERDOWN:
            Send(events, FingerEvent::Kind::Press, TouchPointer(event.tfinger.fingerId, true),
                 FromTouch(window, event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION: {
            const int pointer = TouchPointer(event.tfinger.fingerId, false);
            if (pointer >= 0)
                Send(events, FingerEvent::Kind::Drag, pointer,
                     FromTouch(window, event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            const int pointer = TouchPointer(event.tfinger.fingerId, false);
            if (pointer < 0)
                break;
            Send(events, FingerEvent::Kind::Release, pointer,
                 FromTouch(window, event.tfinger.x, event.tfinger.y));
            _touches.erase(event.tfinger.fingerId);
            if (_touches.empty())
                _nextTouchPointer = kFirstTouchPointer;
            break;
        }
        default:
            break;
    }
}

void SdlInput::Step(Scene& scene) {
    float reach = 0.0f;
    const Vector2 base = KeyPressPoint(scene, reach);
    const std::optional<FingerEvent> finger = _keys.Step(base, reach);
    if (!finger)
        return;
    Send(EventSystem::Of(scene), finger->kind, kKeyPointer, finger->position);
}

void SdlInput::ReleaseAll(Scene& scene) {
    _keys.ReleaseAllKeys();
    Step(scene);
    EventSystem& events = EventSystem::Of(scene);
    if (_mouseDown) {
        _mouseDown = false;
        if (const PointerEventData* mouse = events.Pointer(kMousePointer)) {
            const Vector2 at = mouse->position;
            Send(events, FingerEvent::Kind::Release, kMousePointer, at);
        }
    }
    for (const auto& [finger, pointer] : _touches) {
        if (const PointerEventData* touch = events.Pointer(pointer)) {
            const Vector2 at = touch->position;
            Send(events, FingerEvent::Kind::Release, pointer, at);
        }
    }
    _touches.clear();
    _nextTouchPointer = kFirstTouchPointer;
}

}  // namespace soiree::sdl

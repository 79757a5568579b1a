/*
 * Drives rumble on at most one open controller: construction and device events keep _controller
 * either an open handle or null, and Play looks up the pulse's shape and sends it there.
 */
#include "backends/sdl/controller_rumble.h"

#include <SDL.h>

namespace soiree::sdl {

RumbleShape RumbleFor(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Selection:
            return {0, 12000, 25};
        case HapticPulse::Success:
            return {20000, 30000, 90};
        case HapticPulse::MediumImpact:
            return {36000, 18000, 60};
    }
    return {0, 0, 0};
}

ControllerRumble::ControllerRumble() {
    OpenFirst();
}

ControllerRumble::~ControllerRumble() {
    if (_controller != nullptr)
        SDL_GameControllerClose(_controller);
}

void ControllerRumble::OpenFirst() {
    // The loop ends at the first controller that opens; a failed open leaves _controller null, so
    // the next index is tried.
    for (int i = 0; i < SDL_NumJoysticks() && _controller == nullptr; ++i) {
        if (SDL_IsGameController(i))
            _controller = SDL_GameControllerOpen(i);
    }
}

void ControllerRumble::OnControllerEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED && _controller == nullptr) {
        OpenFirst();
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && _controller != nullptr &&
               event.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller))) {
        // The handle is closed and reset before the search, because OpenFirst's loop does not run
        // while _controller is set and no replacement would be picked up.
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
        OpenFirst();
    }
}

void ControllerRumble::Play(HapticPulse pulse) {
    if (_controller == nullptr)
        return;
    const RumbleShape shape = RumbleFor(pulse);
    SDL_GameControllerRumble(_controller, shape.low, shape.high, shape.milliseconds);
}

}  // namespace soiree::sdl

#pragma once
// Haptic pulses as a short rumble on a connected game controller: the window hands Play to the
// game as its haptic device. Without a controller a pulse does nothing. Controllers may come and go while
// the game runs: the window passes SDL's controller events to OnControllerEvent.
//
// Ownership: owns the open controller and closes it on destruction; the game that plays through
// it must end first. Create after SDL's game-controller subsystem started. Main thread only.
#include "platform/haptics.h"

union SDL_Event;
struct _SDL_GameController;

namespace soiree::sdl {

// How strong and how long each pulse rumbles: strengths of the low and high motors (0 to 65535)
// and milliseconds.
struct RumbleShape {
    unsigned short low;
    unsigned short high;
    unsigned int milliseconds;
};
RumbleShape RumbleFor(HapticPulse pulse);

class ControllerRumble {
public:
    ControllerRumble();
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    void OnControllerEvent(const SDL_Event& event);
    bool HasController() const { return _controller != nullptr; }
    void Play(HapticPulse pulse);

private:
    void OpenFirst();

    _SDL_GameController* _controller = nullptr;
};

}  // namespace soiree::sdl

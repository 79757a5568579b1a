/*
 * Keeps a due time that moves on by one slot per call, waits for it by sleeping and then spinning,
 * and reports the time between returns.
 */
#include "backends/sdl/frame_pacer.h"

#include <SDL.h>

#include <utility>

namespace soiree::sdl {

namespace {
// Sleeping is coarse; the last stretch of a wait spins on the clock so frames land on time.
constexpr double kSpinSeconds = 0.0015;
}  // namespace

FramePacer::FramePacer(int targetFps, Clock clock, Sleep sleep)
    : _targetFps(targetFps), _clock(std::move(clock)), _sleep(std::move(sleep)) {}

double FramePacer::WaitForNextFrame() {
    double now = _clock();
    if (_targetFps > 0) {
        const double slot = 1.0 / _targetFps;
        // At 50 fps a slot is 20 ms: a call 5 ms late returns at once and leaves 15 ms to the next
        // due time, while one 25 ms late restarts from now.
        if (_nextDue < 0.0 || now - _nextDue > slot) {
            _nextDue = now;
        } else {
            while (now < _nextDue) {
                const double remaining = _nextDue - now;
                if (remaining > kSpinSeconds)
                    _sleep(remaining - kSpinSeconds);
                now = _clock();
            }
        }
        _nextDue += slot;
    }
    const double delta = _lastReturn < 0.0 ? 0.0 : now - _lastReturn;
    _lastReturn = now;
    return delta;
}

FramePacer MakeSdlFramePacer(int targetFps) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // The cast drops part milliseconds, so a sleep may end early; the wait loop rereads the clock.
    return FramePacer(
        targetFps, [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; },
        [](double seconds) { SDL_Delay(static_cast<Uint32>(seconds * 1000.0)); });
}

}  // namespace soiree::sdl

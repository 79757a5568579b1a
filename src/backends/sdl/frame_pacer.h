#pragma once
// Paces frames to the game's target rate with vertical sync off: each frame is given a slot of
// 1 / targetFps seconds on a running schedule, so a late frame shortens the next wait instead of
// drifting the whole rate. A frame more than one slot late restarts the schedule rather than
// rushing to catch up. A target of 0 or less runs as fast as possible.
//
// The clock and the sleep are supplied by the caller (SDL's counters in the window, fakes in
// tests). Main thread only.
#include <functional>

namespace soiree::sdl {

class FramePacer {
public:
    using Clock = std::function<double()>;      // seconds, monotonic
    using Sleep = std::function<void(double)>;  // waits about this many seconds

    FramePacer(int targetFps, Clock clock, Sleep sleep);

    // Waits until the next frame is due and returns the seconds since the previous call returned
    // (the frame's delta time; 0 on the first call).
    double WaitForNextFrame();
    int targetFps() const { return _targetFps; }

private:
    int _targetFps;
    Clock _clock;
    Sleep _sleep;
    double _nextDue = -1.0;
    double _lastReturn = -1.0;
};

// The pacer's clock and sleep for the real window, from SDL's high-resolution counter.
FramePacer MakeSdlFramePacer(int targetFps);

}  // namespace soiree::sdl

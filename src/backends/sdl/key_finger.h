#pragma once
// WASD and the arrow keys steer like a finger on the floating joystick: the first key down is a
// press at the joystick's base, the held keys set the drag (a full tilt towards their direction),
// and letting go of every key is a release. The events go through the UI's pointer routing like a
// touch, so whatever covers the joystick (a full-screen blocker) swallows them too.
//
// A forced release (the joystick's OnFingerUp) needs nothing here: the joystick ignores the rest
// of the drag until a new press, and a new press only comes once every key has been let go.
//
// Pure state, no SDL: the window feeds key changes and asks once per frame what the finger does.
// Main thread only.
#include <optional>

#include "platform/math.h"

namespace soiree::sdl {

enum class SteerKey { Up, Down, Left, Right };

struct FingerEvent {
    enum class Kind { Press, Drag, Release };
    Kind kind;
    Vector2 position;  // screen points, origin bottom-left, y up
};

class KeyFinger {
public:
    void SetKey(SteerKey key, bool down);
    // Forgets every held key without a release event (the window lost focus: the keys' releases
    // will not arrive). The next Step releases the finger.
    void ReleaseAllKeys();

    // What the virtual finger does this frame, if anything. `base` is where a press lands;
    // `reach` is how far from the press point a full tilt drags, in screen points.
    // A press is followed by a drag on the next step, so the press settles the joystick first.
    std::optional<FingerEvent> Step(const Vector2& base, float reach);

    bool IsDown() const { return _down; }
    // The held keys' direction: components in {-1, 0, 1} before normalisation, up is +y.
    Vector2 HeldDirection() const;

private:
    bool _keys[4] = {false, false, false, false};
    bool _down = false;
    Vector2 _pressPoint{0.0f};
    Vector2 _lastPoint{0.0f};
};

}  // namespace soiree::sdl

#pragma once
// Touch input for scripted runs: a finger that holds the joystick at a direction, and taps at a
// screen point. Everything goes through the scene's event system, as a real finger's would.
#include <string>

#include "platform/math.h"
#include "platform/scene.h"

namespace soiree {

class VirtualFinger {
public:
    // Where the stick finger goes down, as fractions of the screen from its bottom left: inside the
    // joystick's touch area at any screen size.
    static constexpr float kStickPressX = 0.5f;
    static constexpr float kStickPressY = 0.26f;

    // Presses the joystick (if not held yet) and drags to `direction` (each component in
    // [-1, 1]) times the base's radius. A finger the joystick has let go of (a control lock) is
    // lifted and pressed again once the press point is free; until then the stick stays up.
    // Returns an empty string, or why it cannot.
    std::string HoldStick(Scene& scene, const Vector2& direction);
    void ReleaseStick(Scene& scene);
    bool IsHoldingStick() const { return _holding; }

    // A press and release at a screen point.
    static void Tap(Scene& scene, const Vector2& screenPoint);
    // One step of a recorded finger (`finger` from 0): down, moved or up at a screen point. Recorded
    // fingers have pointers of their own, apart from the stick's and the tap's.
    static void Press(Scene& scene, int finger, const Vector2& screenPoint);
    static void Drag(Scene& scene, int finger, const Vector2& screenPoint);
    static void Lift(Scene& scene, int finger, const Vector2& screenPoint);
    // Taps the centre of the UI element at `path`; returns an empty string, or why it cannot: the
    // element is missing, hidden, not on a canvas, covered by another element or not interactable.
    static std::string Click(Scene& scene, const std::string& path);

private:
    bool _holding = false;
};

}  // namespace soiree

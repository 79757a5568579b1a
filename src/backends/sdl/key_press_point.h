#pragma once
// Where the keys' virtual finger (key_finger.h) presses the floating joystick in a scene. No SDL:
// every front end that steers with keys asks it.
#include "platform/math.h"
#include "platform/scene.h"

namespace soiree::sdl {

// Scene path of the joystick's touch area; its first child is the base the keys press on.
inline constexpr const char* kJoystickPath = "UI/Canvas/Joystick";

// Where a key press lands and how far a full tilt drags, in screen pixels: the centre and half
// width of the joystick's base when it lies on the touch area, else the touch area's centre; the
// lower middle of the screen when the scene has no joystick.
Vector2 KeyPressPoint(const Scene& scene, float& reach);

}  // namespace soiree::sdl

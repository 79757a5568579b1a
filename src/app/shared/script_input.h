#pragma once
// The input commands of a script (stick, release, tap, press, drag, lift, click) carried out on a
// scene, the same way in soiree-sim and in the window's replay. Script points are pixels of the
// 1080 x 1920 reference screen; they are mapped onto the scene's screen, so a replay in a window of
// another size touches the same places.
#include <string>

#include "app/shared/script.h"
#include "app/shared/virtual_finger.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace soiree {

// Whether `verb` is one of the input commands below. Input needs a game that has run a frame:
// before it, the joystick and the canvases have not started and would drop the touch.
bool IsScriptInput(ScriptVerb verb);

// A point of the reference screen on `scene`'s screen (unchanged on a screen of the reference size).
Vector2 ReferenceToScreen(Scene& scene, float x, float y);

// Carries out the input command `command`; returns an empty string, or why it cannot, headed by
// the command's name ("stick: ...", "click: ...").
std::string RunScriptInput(Scene& scene, VirtualFinger& finger, const ScriptCommand& command);

}  // namespace soiree

#pragma once
// `walk PATH` of the scripts: plans a path on the navigation mesh from the avatar to a scene
// object and steers along it with the joystick, frame by frame, never moving the avatar itself.
#include <functional>
#include <string>

#include "app/sim/virtual_finger.h"
#include "platform/scene.h"

namespace soiree {

// Longest walk, in frames of 1/60 s: a minute of game time.
constexpr int kWalkFrameLimit = 3600;

// Walks until the avatar stands inside one of the object's trigger volumes or within 0.3 units of
// its position. `runFrame` advances the game by one frame. Returns an empty string when there,
// else what went wrong (no such object, no path, not reached within the limit).
std::string WalkAvatarTo(Scene& scene, const std::string& path, VirtualFinger& finger,
                         const std::function<void()>& runFrame);

}  // namespace soiree

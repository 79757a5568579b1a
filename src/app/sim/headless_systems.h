#pragma once
// The engine systems of a game without a window: what the headless runner and the tests add to
// every main scene they boot.
#include "platform/scene.h"

namespace soiree {

void InstallHeadlessSystems(Scene& scene);

}  // namespace soiree

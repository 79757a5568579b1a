#pragma once
// The engine systems of a game without a window: what the headless runner and the tests add to
// every main scene they boot. The window adds the same ones, then its own.
#include "content/game_content.h"
#include "platform/scene.h"

namespace soiree {

void InstallHeadlessSystems(Scene& scene, const GameContent& content);

}  // namespace soiree

#pragma once
// The authored main scene ("MainScene"): the house, its furniture and characters, the cameras
// and the screen. Values come from the level plan.
#include "content/game_content.h"
#include "frame/installers.h"
#include "platform/scene.h"

namespace soiree {

inline constexpr const char* kMainSceneName = "MainScene";

// Fills `scene` with the authored objects and points the scene module at its holders.
void BuildMainScene(Scene& scene, GameSceneInstaller& installer, const GameContent& content);

}  // namespace soiree

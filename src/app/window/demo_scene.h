#pragma once
// A small party room built in code: floor, waist-high walls, furniture and a crowd of stick
// figures showing every motion and look. The window opens it with --demo, to check the drawing on
// its own without the game's logic.
#include <memory>

#include "platform/scene.h"

namespace soiree {

// Builds and loads the demo scene (with a Camera). Never fails.
std::unique_ptr<Scene> BuildDemoScene();

// Advances the demo's figures: they cycle through their motions over time.
void StepDemoScene(Scene& scene, float deltaTime);

}  // namespace soiree

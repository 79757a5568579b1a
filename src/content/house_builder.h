#pragma once
// Builds the house from the level plan: floors (the navigation mesh's walkable areas), waist-high
// walls, furniture and other props, named places and their trigger volumes.
#include "content/level_plan.h"
#include "platform/scene.h"

namespace soiree {

void BuildHouse(Scene& scene, const LevelPlan& plan);

}  // namespace soiree

#pragma once
// Builds the screen: the canvas with the joystick's touch area over the lower two thirds, the
// money counter with its icon in the top corner, the earn popup below it and the test button.
#include "platform/scene.h"

namespace soiree {

void BuildScreen(Scene& scene);

}  // namespace soiree

#pragma once
// One JSON object describing a scene object, printed as one line by the headless runner's
// "dump PATH" and read by tests: its path, active flag (in the hierarchy), world position, and a
// short field set for each kind of component it carries, e.g.
//   {"path":"UI/Money","active":true,"position":[90,1800,0],"text":"1.5K","rect":[40,1770,100,60]}
// Showing a new kind of component is one entry in the table in object_dump.cpp.
#include <nlohmann/json.hpp>

#include "platform/scene.h"

namespace soiree {

nlohmann::json DumpObject(const GameObject& object);

}  // namespace soiree

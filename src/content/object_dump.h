#pragma once
// One JSON object describing a scene object, printed as one line by the headless runner's
// "dump PATH" and read by tests: its path (with "[N]" where clones share a name, as FindByPath
// reads it), instance id, active flag (in the hierarchy), world position, and each authored
// component with its fields and shown state, e.g.
//   {"path":"UI/Canvas/CheatMoney/Text","id":-1234,"active":true,"position":[...],
//    "components":{"RectTransform":{...},"TextLabel":{"text":"+500","fontSize":48,...}}}
// What a component shows comes from its type's authored declaration (platform/authoring.h).
#include <nlohmann/json.hpp>

#include "platform/scene.h"

namespace soiree {

nlohmann::json DumpObject(const GameObject& object);

}  // namespace soiree

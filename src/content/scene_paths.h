#pragma once
// Authoring helpers for building scenes in code.
#include <string_view>

#include "platform/scene.h"

namespace soiree {

// The object at `path` ("MainRoom/Bar1"), created with any missing parents as empty objects at
// their parents' origin.
GameObject& EnsureObject(Scene& scene, std::string_view path);

}  // namespace soiree

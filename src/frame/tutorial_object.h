#pragma once
// Marks the placement or bar the first-run tutorial is about: when it is built it fires the
// tutorial signals of its kind.
#include "platform/scene.h"

namespace soiree {

class TutorialObject : public Component {};

}  // namespace soiree

#pragma once
// Configuration asset holding the guest template that the guest flow clones for every guest.
#include "platform/scene.h"

namespace soiree {

class PrefabsContainer {
public:
    Template stickman;

    const Template& Stickman() const { return stickman; }
};

}  // namespace soiree

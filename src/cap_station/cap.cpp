/*
 * Records the cap's parent and local pose on waking, so it can be put back there later.
 */
#include "cap_station/cap.h"

#include "platform/authoring.h"

namespace soiree {

void Cap::Awake() {
    _parent = transform().parent();
    _startPosition = transform().localPosition();
    _startRotation = transform().localRotation();
}

SOIREE_AUTHORED(Cap, Shown("IsAvailable", &Cap::IsAvailable))

}  // namespace soiree

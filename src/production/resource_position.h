#pragma once
// A slot: a marker where an item may stand, and whether one stands there. Owners find their slots
// by searching their descendants in hierarchy order. The slot's first child is an editing aid that
// hides when the slot wakes, so a slot has at least one child.
#include "platform/scene.h"

namespace soiree {

class ResourcePosition : public Component {
public:
    bool IsFilled() const { return _isFilled; }
    void Fill(bool fill) { _isFilled = fill; }

    void Awake() override;

private:
    bool _isFilled = false;
};

// A place marker with no state: the spots of the tutorial money pile.
class ResourcePosition2 : public Component {};

}  // namespace soiree

#pragma once
// Hooks for animation events that end by hiding something. AnimDeactiver hides its own object
// (aDeactive) or its parent (ParentDeactive). ParentDeactiver shows its first child on wake and
// hides its parent when ParentDisabled is called. Hiding the parent of a root object does nothing.
#include "platform/scene.h"

namespace soiree {

class AnimDeactiver : public Component {
public:
    void aDeactive();
    void ParentDeactive();
};

class ParentDeactiver : public Component {
public:
    void Awake() override;
    void ParentDisabled();
};

}  // namespace soiree

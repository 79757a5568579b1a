#pragma once
// The head marker of a guest look: whatever is attached to it (a cap) keeps no turn of its own
// about the vertical axis.
#include "platform/scene.h"

namespace soiree {

class StickmanHead : public Component {
public:
    void Start() override;
    void Update() override;

private:
    Ref<Transform> _transform;
};

}  // namespace soiree

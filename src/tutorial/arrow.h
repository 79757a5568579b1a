#pragma once
// The tutorial's pointer: bobs endlessly half a unit below its resting height and back, on top of
// wherever the tutorial director places its object.
#include "platform/scene.h"

namespace soiree {

class Arrow : public Component {
public:
    void Awake() override;
};

}  // namespace soiree

#pragma once
// Remembers the bar the avatar last stood at, until it leaves any volume. Nothing depends on it yet;
// the placements it will also remember come with the venue.
#include "platform/physics.h"
#include "platform/scene.h"

namespace soiree {

class Generator;

class PlayerCollisionDetector : public Component {
public:
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    Generator* CurrentGenerator() const { return _generator.Get(); }

private:
    Ref<Generator> _generator;
};

}  // namespace soiree

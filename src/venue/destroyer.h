#pragma once
// The guest-removal volume at the end of the street: a guest walking into it is removed.
#include "platform/physics.h"
#include "platform/scene.h"

namespace soiree {

class Destroyer : public Component {
public:
    // Authored for the scene's designers; the volume removes guests whatever it holds.
    Ref<GameObject> DestroyObject;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace soiree

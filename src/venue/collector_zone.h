#pragma once
// A placement's delivery volume: a trigger on a child of the placement (the placement's own
// collider is the solid furniture) that hands its stay and exit notifications to the Collector
// among its ancestors, so carriers standing in it deliver there.
#include "platform/physics.h"
#include "platform/scene.h"

namespace soiree {

class Collector;

class CollectorZone : public Component {
public:
    void Awake() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Ref<Collector> _collector;
};

}  // namespace soiree

#pragma once
// The collect volume by the cap station's money pile: whatever enters it collects the pile (which
// objects can reach it is the collision layers' business).
#include "platform/physics.h"
#include "platform/scene.h"

namespace soiree {

class QueueCollector;

class QueueCollectorCollectPoint : public Component {
public:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Ref<QueueCollector> _queueCollector;
};

}  // namespace soiree

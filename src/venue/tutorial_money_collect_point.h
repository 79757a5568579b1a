#pragma once
// The tutorial money pile's collect volume (`HouseManagerCollectPoint2`): the first collider to enter it
// collects the pile and tells the tutorial; it works once per run.
#include "platform/physics.h"
#include "platform/scene.h"

namespace soiree {

class HouseManager;

class HouseManagerCollectPoint2 : public Component {
public:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    bool IsUsed() const { return _tutorial; }

private:
    Ref<HouseManager> _houseManager;
    bool _tutorial = false;  // already used
};

}  // namespace soiree

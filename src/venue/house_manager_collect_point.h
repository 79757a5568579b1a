#pragma once
// The paid money pile's collect volume: the avatar walking in collects every pile at once; it
// collects again only after leaving and coming back.
#include "platform/physics.h"
#include "platform/scene.h"

namespace soiree {

class HouseManager;

class HouseManagerCollectPoint : public Component {
public:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool IsTrig() const { return _trig; }

private:
    Ref<HouseManager> _houseManager;
    bool _trig = false;  // the avatar is inside and its collection has started
};

}  // namespace soiree

#pragma once
// The waiter's trigger volume (`OfficerCollisionDetector`): it keeps the objects it overlaps, and tells the
// waiter when it reaches its bar's waiter zone or a wait point.
#include <vector>

#include "platform/physics.h"
#include "platform/scene.h"

namespace soiree {

class Officer;

class OfficerCollisionDetector final : public Component {
public:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Whether the volume overlaps `object` now.
    bool Overlaps(const GameObject& object) const;
    const std::vector<Ref<GameObject>>& OverlapList() const { return _overlaps; }

private:
    Ref<Officer> _officer;
    std::vector<Ref<GameObject>> _overlaps;
};

}  // namespace soiree

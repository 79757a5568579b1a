/*
 * Keeps a list of what a trigger volume touches and passes arrivals on to the officer found above
 * it in the hierarchy. Entering objects are recorded first, then matched against bar colliders and
 * wait points; leaving ones are removed by identity, and Overlaps answers from the same list.
 */
#include "staff/waiter_collision_detector.h"

#include <algorithm>

#include "platform/authoring.h"
#include "production/waiter_zone.h"
#include "staff/wait_point.h"
#include "staff/waiter.h"

namespace soiree {

void OfficerCollisionDetector::Awake() {
    _officer = gameObject().GetComponentInParent<Officer>(true);
}

void OfficerCollisionDetector::OnTriggerEnter(Collider& other) {
    GameObject& entered = other.gameObject();
    // One entry per call, duplicates included: an object that enters through two colliders is
    // listed twice and still overlaps after one exit.
    _overlaps.emplace_back(entered);
    if (!_officer)
        return;
    if (entered.GetComponent<GeneratorColliderOfficer>() != nullptr && _officer->OfficerInt() == 0) {
        _officer->AchievePointGenerator();
    } else if (entered.GetComponent<GeneratorColliderOfficer2>() != nullptr && _officer->OfficerInt() == 1) {
        _officer->AchievePointGenerator();
    } else if (entered.GetComponent<WaitPoint>() != nullptr) {
        _officer->AchieveWaitPoint();
    }
}

void OfficerCollisionDetector::OnTriggerExit(Collider& other) {
    const GameObject* left = &other.gameObject();
    const auto found = std::find_if(_overlaps.begin(), _overlaps.end(),
                                    [left](const Ref<GameObject>& object) { return object.Get() == left; });
    if (found != _overlaps.end())
        _overlaps.erase(found);
}

bool OfficerCollisionDetector::Overlaps(const GameObject& object) const {
    return std::any_of(_overlaps.begin(), _overlaps.end(),
                       [&object](const Ref<GameObject>& overlapped) { return overlapped.Get() == &object; });
}

SOIREE_AUTHORED(OfficerCollisionDetector)

}  // namespace soiree

/*
 * Sets a zone's flag when a waiter of its point enters and clears it when such a waiter leaves;
 * other colliders, and waiters of the other point, change nothing.
 */
#include "production/waiter_zone.h"

#include "platform/authoring.h"
#include "production/waiter_stack.h"

namespace soiree {

bool WaiterZone::IsMyWaiter(const Collider& other) const {
    // The WaiterStack is looked up on the collider's own object.
    const WaiterStack* waiter = other.gameObject().GetComponent<WaiterStack>();
    return waiter != nullptr && waiter->OfficerInt() == _officerInt;
}

void WaiterZone::OnTriggerEnter(Collider& other) {
    if (IsMyWaiter(other))
        _isGenerate = true;
}

void WaiterZone::OnTriggerExit(Collider& other) {
    if (IsMyWaiter(other))
        _isGenerate = false;
}

SOIREE_AUTHORED(GeneratorColliderOfficer,
                Shown("IsGenerateOfficer", &GeneratorColliderOfficer::IsGenerateOfficer))
SOIREE_AUTHORED(GeneratorColliderOfficer2,
                Shown("IsGenerateOfficer2", &GeneratorColliderOfficer2::IsGenerateOfficer2))

}  // namespace soiree

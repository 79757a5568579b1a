/*
 * Passes a child trigger's stay and exit calls to the Collector that Awake finds. Without one,
 * Awake logs the object's path and both calls do nothing.
 */
#include "venue/collector_zone.h"

#include "platform/authoring.h"
#include "platform/log.h"
#include "venue/collector.h"

namespace soiree {

void CollectorZone::Awake() {
    _collector = gameObject().GetComponentInParent<Collector>(true);
    if (!_collector)
        Log::Error(gameObject().Path() + ": CollectorZone: no Collector on this object or above it");
}

void CollectorZone::OnTriggerStay(Collider& other) {
    if (_collector)
        _collector->OnTriggerStay(other);
}

void CollectorZone::OnTriggerExit(Collider& other) {
    if (_collector)
        _collector->OnTriggerExit(other);
}

SOIREE_AUTHORED(CollectorZone)

}  // namespace soiree

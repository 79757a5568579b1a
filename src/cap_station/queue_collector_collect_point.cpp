/*
 * Finds the station above it on wake and starts its collection when something enters the volume;
 * without a station it logs an error and ignores later entries.
 */
#include "cap_station/queue_collector_collect_point.h"

#include "cap_station/queue_collector.h"
#include "platform/authoring.h"
#include "platform/log.h"

namespace soiree {

void QueueCollectorCollectPoint::Awake() {
    _queueCollector = gameObject().GetComponentInParent<QueueCollector>(true);
    if (!_queueCollector) {
        Log::Error(gameObject().Path() +
                   ": QueueCollectorCollectPoint needs a QueueCollector among its ancestors");
    }
}

void QueueCollectorCollectPoint::OnTriggerEnter(Collider&) {
    // Repeated entries need no guard here, since CollectResources returns at once on an empty
    // pile.
    if (_queueCollector)
        _queueCollector->CollectResources();
}

SOIREE_AUTHORED(QueueCollectorCollectPoint)

}  // namespace soiree

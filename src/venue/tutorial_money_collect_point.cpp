/*
 * Passes the first trigger entry on to the HouseManager found among the ancestors at Awake;
 * without one the error is logged once, entries do nothing and the collect point stays unused.
 */
#include "venue/tutorial_money_collect_point.h"

#include "platform/authoring.h"
#include "platform/log.h"
#include "venue/house_manager.h"

namespace soiree {

void HouseManagerCollectPoint2::Awake() {
    _houseManager = gameObject().GetComponentInParent<HouseManager>(true);
    if (!_houseManager) {
        Log::Error(gameObject().Path() +
                   ": HouseManagerCollectPoint2 needs a HouseManager among its ancestors");
    }
}

void HouseManagerCollectPoint2::OnTriggerEnter(Collider&) {
    if (_tutorial || !_houseManager)
        return;
    _houseManager->CollectTutorResources();
    _tutorial = true;
}

SOIREE_AUTHORED(HouseManagerCollectPoint2, Shown("used", &HouseManagerCollectPoint2::IsUsed))

}  // namespace soiree

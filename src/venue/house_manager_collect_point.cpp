/*
 * Starts one money collection on the ancestor HouseManager when the avatar enters the trigger
 * volume. A latch set on entry and cleared on exit ties enter and exit together.
 */
#include "venue/house_manager_collect_point.h"

#include "platform/authoring.h"
#include "platform/log.h"
#include "player/player.h"
#include "venue/house_manager.h"

namespace soiree {

void HouseManagerCollectPoint::Awake() {
    _houseManager = gameObject().GetComponentInParent<HouseManager>(true);
    if (!_houseManager) {
        Log::Error(gameObject().Path() +
                   ": HouseManagerCollectPoint needs a HouseManager among its ancestors");
    }
}

// Player is looked up on the collider's own object, so a collider on a child object of the avatar
// does not count.
void HouseManagerCollectPoint::OnTriggerEnter(Collider& other) {
    if (other.gameObject().GetComponent<Player>() == nullptr || _trig || !_houseManager)
        return;
    _trig = true;
    _houseManager->CollectResources();
}

void HouseManagerCollectPoint::OnTriggerExit(Collider& other) {
    if (other.gameObject().GetComponent<Player>() != nullptr)
        _trig = false;
}

SOIREE_AUTHORED(HouseManagerCollectPoint, Shown("trig", &HouseManagerCollectPoint::IsTrig))

}  // namespace soiree

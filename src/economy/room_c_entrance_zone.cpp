/*
 * Switches room 2's purchase panel on and off as the player's collider enters and leaves the
 * volume. Both handlers share one test, and the panel they switch belongs to the RoomUnlocker
 * looked up at wake.
 */
#include "economy/room_c_entrance_zone.h"

#include "economy/room_unlocker.h"
#include "economy/unlock_room_panel.h"
#include "platform/authoring.h"
#include "platform/log.h"
#include "player/player.h"

namespace soiree {

void RoomUnlockerColliderr2::Awake() {
    _roomUnlocker = gameObject().GetComponentInParent<RoomUnlocker>(true);
    if (!_roomUnlocker)
        Log::Error(gameObject().Path() + ": RoomUnlockerColliderr2: no RoomUnlocker on it or above it");
    _unlockRoomPanel = scene().FindObjectOfType<UnlockRoomPanel2>(true);
}

// Once the room is open neither handler acts, so hiding the panel after a purchase is left to
// RoomUnlocker::UnlockRoom2.
bool RoomUnlockerColliderr2::Applies(const Collider& other) const {
    return _roomUnlocker && !_roomUnlocker->IsUnlocked2 &&
           other.gameObject().GetComponent<Player>() != nullptr;
}

void RoomUnlockerColliderr2::OnTriggerEnter(Collider& other) {
    if (!Applies(other))
        return;
    if (GameObject* panel = _roomUnlocker->ButtonToUnlock2())
        panel->SetActive(true);
}

void RoomUnlockerColliderr2::OnTriggerExit(Collider& other) {
    if (!Applies(other))
        return;
    if (GameObject* panel = _roomUnlocker->ButtonToUnlock2())
        panel->SetActive(false);
}

SOIREE_AUTHORED(RoomUnlockerColliderr2)

}  // namespace soiree

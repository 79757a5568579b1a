/*
 * Shows a room's purchase panel while the avatar stands in an entrance volume and hides it on
 * leaving. Several entrances can share one RoomUnlocker, found on the object or above it; the
 * object's name decides which of its two panels an entrance opens.
 */
#include "economy/room_b_entrance_zones.h"

#include "economy/room_unlocker.h"
#include "economy/unlock_room_panel.h"
#include "platform/authoring.h"
#include "platform/log.h"
#include "player/player.h"
#include "tutorial/tutorial_manager.h"

namespace soiree {
namespace {

// The entrance whose volume shows the room's first purchase panel.
constexpr const char* kFirstEntranceName = "1";

}  // namespace

void RoomUnlockerColliderr::Construct(SignalBus&, TutorialManager& tutorialManager) {
    _tutorialManager = &tutorialManager;
}

void RoomUnlockerColliderr::Awake() {
    _roomUnlocker = gameObject().GetComponentInParent<RoomUnlocker>(true);
    if (!_roomUnlocker)
        Log::Error(gameObject().Path() + ": RoomUnlockerColliderr: no RoomUnlocker on it or above it");
    _unlockRoomPanel = scene().FindObjectOfType<UnlockRoomPanel>(true);
}

// Both notifications pass through this test, so neither does anything during the tutorial, once
// the room is unlocked, or without a RoomUnlocker, which is checked before it is read.
bool RoomUnlockerColliderr::Applies(const Collider& other) const {
    return !_tutorialManager->IsTutorial() && _roomUnlocker && !_roomUnlocker->IsUnlocked &&
           other.gameObject().GetComponent<Player>() != nullptr;
}

void RoomUnlockerColliderr::OnTriggerEnter(Collider& other) {
    if (!Applies(other))
        return;
    // The object name is part of the logic: "1" selects the first panel, and any other name the
    // second.
    const bool first = gameObject().name() == kFirstEntranceName;
    GameObject* panel = first ? _roomUnlocker->ButtonToUnlock() : _roomUnlocker->ButtonToUnlock1();
    if (panel != nullptr)
        panel->SetActive(true);
}

void RoomUnlockerColliderr::OnTriggerExit(Collider& other) {
    if (!Applies(other))
        return;
    if (GameObject* panel = _roomUnlocker->ButtonToUnlock())
        panel->SetActive(false);
    if (GameObject* panel = _roomUnlocker->ButtonToUnlock1())
        panel->SetActive(false);
}

SOIREE_AUTHORED(RoomUnlockerColliderr)

}  // namespace soiree

#pragma once
// Room 2's entrance volume (`RoomUnlockerColliderr2`): shows the room's purchase panel while the avatar
// stands in it and the room is still locked (also during the first-run tutorial), and hides it when the
// avatar leaves.
#include "platform/physics.h"
#include "platform/scene.h"

namespace soiree {

class RoomUnlocker;
class UnlockRoomPanel2;

class RoomUnlockerColliderr2 : public Component {
public:
    void Awake() override;
    // May be called inside a trigger notification.
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool Applies(const Collider& other) const;

    Ref<RoomUnlocker> _roomUnlocker;
    Ref<UnlockRoomPanel2> _unlockRoomPanel;
};

}  // namespace soiree

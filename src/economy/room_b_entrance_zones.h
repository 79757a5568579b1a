#pragma once
// One of room 1's two entrance volumes (`RoomUnlockerColliderr`): while the avatar stands in it (and the
// first-run tutorial is over and the room still locked) it shows the room's purchase panel of this entrance;
// the volume whose object is named "1" shows the first panel, the other the second. Leaving hides both.
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"

namespace soiree {

class RoomUnlocker;
class TutorialManager;
class UnlockRoomPanel;

class RoomUnlockerColliderr : public Component {
public:
    void Construct(SignalBus& signalBus, TutorialManager& tutorialManager);
    void Awake() override;
    // May be called inside a trigger notification.
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    // The avatar touches the volume of a locked room outside the tutorial.
    bool Applies(const Collider& other) const;

    TutorialManager* _tutorialManager = nullptr;
    Ref<RoomUnlocker> _roomUnlocker;
    Ref<UnlockRoomPanel> _unlockRoomPanel;
};

}  // namespace soiree

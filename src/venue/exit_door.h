#pragma once
// The exit (`Door2`): each leaving guest swings the leaf open, leaves its money at the door as a money pile
// and closes the leaf 2.5 s after it has left the volume, even if someone else opened it since. A
// guest wearing a cap from the cap station gives it back here: the cap goes back to its shelf,
// hidden, and 100 ms later it is ready again, the station is told and the guest's money is laid.
#include "platform/physics.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"

namespace soiree {

class HouseManager;
class Stickman;
class TutorialManager;

class Door2 : public Component {
public:
    // Authored: the leaf; it turns about its local z axis.
    Ref<GameObject> door;

    void Construct(SignalBus& signalBus, TutorialManager& tutorialManager);
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Routine Pay(Ref<Stickman> stickman);
    Routine CloseLater();

    SignalBus* _signalBus = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    Ref<HouseManager> _houseManager;
};

}  // namespace soiree

#pragma once
// The upgrade spot on the floor: a trigger volume that asks for the upgrade panel while the avatar
// stands in it and closes the panel when the avatar steps off. During the first-run tutorial the
// spot does nothing until the tutorial's money step; the first visit after it sends the tutorial's
// upgrade signal (which unlocks the panel for good and moves the tutorial on). Its two tutorial
// flags are not stored: after a restart during the tutorial the spot waits for the money step again.
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"

namespace soiree {

class TutorialManager;

class OpenUpgradesPoint : public Component {
public:
    // Authored, optional: a marker shown again whenever the avatar leaves.
    Ref<GameObject> HidePlacement;

    void Construct(SignalBus& signalBus) { _signalBus = &signalBus; }
    void Awake() override;
    // Both may be called inside a trigger notification only (they fire signals synchronously).
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool IsTutor() const { return _isTutor; }
    bool IsFirst() const { return _isFirst; }

private:
    void OnTutor() { _isTutor = true; }

    SignalBus* _signalBus = nullptr;
    Ref<TutorialManager> _tutorialManager;
    bool _isTutor = false;
    bool _isFirst = false;
};

}  // namespace soiree

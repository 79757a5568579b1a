#pragma once
// The upgrade panel's controller: shows the panel while the avatar stands on the upgrade spot and
// hides it when the avatar steps off, but only once the tutorial has introduced the panel. That
// happens at the tutorial's upgrade step (UpgradeTutorialSignal), which is stored for good under
// "UpgradesUnlocks"; a first-run tutorial that is over has passed that step, so the panel is
// unlocked then too.
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/store.h"

namespace soiree {

class TutorialManager;

class UpgradeManager : public Component {
public:
    static constexpr const char* UnlockKey = "UpgradesUnlocks";

    // Authored: the panel shown and hidden.
    Ref<GameObject> _gameObject;

    void Construct(SignalBus& signalBus, KeyValueStore& store);
    void Awake() override;

    // Whether the panel opens on the spot: stored unlock, or no first-run tutorial running.
    bool IsUpgradesUnlocked() const;

    void OpenUpgradePanel();
    void CloseUpgradePanel();
    void OnTutorial();

private:
    SignalBus* _signalBus = nullptr;
    KeyValueStore* _store = nullptr;
    Ref<TutorialManager> _tutorialManager;
    bool _isUpgradesUnlocked = false;
};

}  // namespace soiree

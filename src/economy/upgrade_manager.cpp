/*
 * Gates a panel behind a flag restored from the store on waking and set when the tutorial signal
 * arrives. Requests to open and close come over the bus: opening consults the flag and the
 * tutorial's state, closing consults neither. Construct has to run before Awake, which
 * dereferences both pointers it sets.
 */
#include "economy/upgrade_manager.h"

#include "frame/signals.h"
#include "platform/authoring.h"
#include "tutorial/tutorial_manager.h"

namespace soiree {

void UpgradeManager::Construct(SignalBus& signalBus, KeyValueStore& store) {
    _signalBus = &signalBus;
    _store = &store;
}

void UpgradeManager::Awake() {
    _isUpgradesUnlocked =
        RestoreStoredInt(*_store, UnlockKey, 0, 0, 1, gameObject().Path() + ": UpgradeManager") == 1;
    // Whether the tutorial runs is read when the panel is asked for, after every object has woken.
    _tutorialManager = scene().FindObjectOfType<TutorialManager>(true);
    _signalBus->Subscribe<OpenUpgradePanelSignal>(*this, &UpgradeManager::OpenUpgradePanel);
    _signalBus->Subscribe<CloseUpgradePanelSignal>(*this, &UpgradeManager::CloseUpgradePanel);
    _signalBus->Subscribe<UpgradeTutorialSignal>(*this, &UpgradeManager::OnTutorial);
}

bool UpgradeManager::IsUpgradesUnlocked() const {
    // The null test must stay ahead of the IsTutorial call; a scene without a tutorial manager
    // counts as unlocked.
    return _isUpgradesUnlocked || !_tutorialManager || !_tutorialManager->IsTutorial();
}

void UpgradeManager::OpenUpgradePanel() {
    if (IsUpgradesUnlocked() && _gameObject)
        _gameObject->SetActive(true);
}

void UpgradeManager::CloseUpgradePanel() {
    if (_gameObject)
        _gameObject->SetActive(false);
}

void UpgradeManager::OnTutorial() {
    // The field is set along with the store because the store is read back only in Awake.
    _isUpgradesUnlocked = true;
    _store->SetInt(UnlockKey, 1);
}

SOIREE_AUTHORED(UpgradeManager, Field("_gameObject", &UpgradeManager::_gameObject),
                Shown("IsUpgradesUnlocked", &UpgradeManager::IsUpgradesUnlocked))

}  // namespace soiree

/*
 * Translates the avatar's steps on and off a trigger into open and close signals for the upgrade
 * panel. During the tutorial, entering is ignored until the money signal has set _isTutor; leaving
 * has no such condition and sends the close signal regardless.
 */
#include "economy/open_upgrades_point.h"

#include "frame/signals.h"
#include "platform/authoring.h"
#include "player/player.h"
#include "tutorial/tutorial_manager.h"

namespace soiree {
namespace {

bool IsAvatar(const Collider& other) {
    return other.gameObject().GetComponent<Player>() != nullptr;
}

}  // namespace

void OpenUpgradesPoint::Awake() {
    _tutorialManager = scene().FindObjectOfType<TutorialManager>(true);
    _signalBus->Subscribe<MoneyTutorialSignal>(*this, &OpenUpgradesPoint::OnTutor);
}

void OpenUpgradesPoint::OnTriggerEnter(Collider& other) {
    if (!IsAvatar(other))
        return;
    if (_tutorialManager && _tutorialManager->IsTutorial()) {
        if (!_isTutor)
            return;
        // Limits the tutorial signal to one per session. It is fired ahead of the open request,
        // and later visits during the tutorial send the open request alone.
        if (!_isFirst) {
            _isFirst = true;
            _signalBus->Fire(UpgradeTutorialSignal{});
        }
    }
    _signalBus->Fire(OpenUpgradePanelSignal{});
}

void OpenUpgradesPoint::OnTriggerExit(Collider& other) {
    if (!IsAvatar(other))
        return;
    if (HidePlacement && !HidePlacement->activeSelf())
        HidePlacement->SetActive(true);
    _signalBus->Fire(CloseUpgradePanelSignal{});
}

SOIREE_AUTHORED(OpenUpgradesPoint, Field("HidePlacement", &OpenUpgradesPoint::HidePlacement),
                Shown("isTutor", &OpenUpgradesPoint::IsTutor), Shown("isFirst", &OpenUpgradesPoint::IsFirst))

}  // namespace soiree

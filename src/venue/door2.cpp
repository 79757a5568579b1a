/*
 * Sees guests out through the exit: a guest entering the volume swings the leaf open and pays at
 * once, and leaving it starts a delayed close. The money goes to the HouseManager among the
 * ancestors, which lays it out as a pile. During the tutorial the guest being followed also
 * triggers the wait step.
 */
#include "venue/door2.h"

#include "frame/signals.h"
#include "platform/authoring.h"
#include "platform/log.h"
#include "tutorial/tutorial_manager.h"
#include "venue/door.h"
#include "venue/house_manager.h"
#include "venue/stickman.h"

namespace soiree {
namespace {

constexpr int kCloseDelayMs = 2500;

}  // namespace

void Door2::Construct(SignalBus& signalBus, TutorialManager& tutorialManager) {
    _signalBus = &signalBus;
    _tutorialManager = &tutorialManager;
}

void Door2::Awake() {
    _houseManager = gameObject().GetComponentInParent<HouseManager>(true);
    if (!_houseManager) Log::Error(gameObject().Path() + ": Door2 needs a HouseManager among its ancestors");
}

void Door2::OnTriggerEnter(Collider& other) {
    Stickman* stickman = other.gameObject().GetComponent<Stickman>();
    if (stickman == nullptr) return;
    // The followed guest may be unset or gone, so it is tested before its object is compared with
    // the entering one.
    const Component* followed = _tutorialManager->CurrentStickman.Get();
    if (_tutorialManager->IsTutorial() && followed != nullptr && &followed->gameObject() == &stickman->gameObject()) {
        _signalBus->Fire(WaitTutorialSignal{});
    }
    door_leaf::Open(door.Get());
    Pay(*stickman);
}

// Guests leave with no cap until the cap station exists, so each one only pays.
void Door2::Pay(Stickman& stickman) {
    // Without a HouseManager the leaf still works, but no money is laid out.
    if (_houseManager) _houseManager->CreateResource(stickman.Money());
}

void Door2::OnTriggerExit(Collider& other) {
    if (other.gameObject().GetComponent<Stickman>() != nullptr) CloseLater();
}

// Each exit starts its own wait and none is cancelled, so a guest who enters 2 s after another has
// left sees the leaf begin to close half a second later.
Routine Door2::CloseLater() {
    co_await Delay(kCloseDelayMs);
    door_leaf::Close(door.Get());
}

SOIREE_AUTHORED(Door2, Field("door", &Door2::door))

}  // namespace soiree

/*
 * Lets guests out, takes back a worn cap and has their money laid out. Entering the volume opens
 * the leaf and starts Pay, which waits only when there is a cap to return; leaving the volume
 * starts the delayed close. Payment and closing are separate routines, so neither holds up the
 * other.
 */
#include "venue/exit_door.h"

#include "cap_station/cap.h"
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
// A returned cap stands hidden on its shelf this long before it is ready again.
constexpr int kCapReturnDelayMs = 100;

}  // namespace

void Door2::Construct(SignalBus& signalBus, TutorialManager& tutorialManager) {
    _signalBus = &signalBus;
    _tutorialManager = &tutorialManager;
}

void Door2::Awake() {
    _houseManager = gameObject().GetComponentInParent<HouseManager>(true);
    if (!_houseManager)
        Log::Error(gameObject().Path() + ": Door2 needs a HouseManager among its ancestors");
}

void Door2::OnTriggerEnter(Collider& other) {
    Stickman* stickman = other.gameObject().GetComponent<Stickman>();
    if (stickman == nullptr)
        return;
    // HouseManager::QueueGo sets CurrentStickman to the first guest it sends in during the
    // tutorial, so the wait step starts when that guest leaves.
    if (_tutorialManager->IsTutorial() && _tutorialManager->CurrentStickman == stickman) {
        _signalBus->Fire(WaitTutorialSignal{});
    }
    door_leaf::Open(door.Get());
    Pay(*stickman);
}

// The money is read before any wait because the guest may be gone 100 ms later. A guest without a
// cap has it laid out at once.
Routine Door2::Pay(Ref<Stickman> stickman) {
    const int32_t money = stickman->Money();
    Ref<Cap> cap = stickman->GetCap();
    if (cap) {
        Transform& worn = cap->transform();
        // Hidden before it moves, so its jump from the guest to the shelf is not seen.
        cap->gameObject().SetActive(false);
        worn.SetParent(cap->Parent(), false);
        worn.SetLocalPosition(cap->StartPosition());
        worn.SetLocalRotation(cap->StartRotation());
        co_await Delay(kCapReturnDelayMs);
        // The cap may have been destroyed during the wait; the signal and the payment follow
        // either way.
        if (cap) {
            cap->ToggleCapAvailable(true);
            cap->gameObject().SetActive(true);
        }
        _signalBus->Fire(CapReturnSignal{});
    }
    if (_houseManager)
        _houseManager->CreateResource(money);
}

void Door2::OnTriggerExit(Collider& other) {
    if (other.gameObject().GetComponent<Stickman>() != nullptr)
        CloseLater();
}

Routine Door2::CloseLater() {
    co_await Delay(kCloseDelayMs);
    door_leaf::Close(door.Get());
}

SOIREE_AUTHORED(Door2, Field("door", &Door2::door))

}  // namespace soiree

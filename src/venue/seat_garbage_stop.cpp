/*
 * Holds the guest a seat is reserved for while garbage lies there, then fires the go order that
 * sends it on to the seat. Entering the trigger starts a coroutine that stops the guest, turns it
 * to the garbage and waits on the seat's IsGarbage flag. A second entry is ignored until a guest
 * leaves the trigger, and the list of collided guests remembers who has already been sent.
 */
#include "venue/seat_garbage_stop.h"

#include <algorithm>

#include "frame/signals.h"
#include "platform/authored_json.h"
#include "platform/tween.h"
#include "presentation/stickman_animation_controller.h"
#include "venue/seat.h"
#include "venue/stickman.h"

namespace soiree {
namespace {

constexpr float kTurnToGarbageSeconds = 0.5f;

}  // namespace

void SeatCollider2::Awake() {
    _seat = gameObject().GetComponentInParent<Seat>(true);
}

void SeatCollider2::OnTriggerEnter(Collider& other) {
    Stickman* guest = other.gameObject().GetComponent<Stickman>();
    if (guest == nullptr || !_seat || !_seat->IsGarbage || _isTrig)
        return;
    HoldUntilClean(guest);
}

Routine SeatCollider2::HoldUntilClean(Ref<Stickman> guest) {
    _isTrig = true;
    _stickman = _seat->GetStickman();
    if (guest != _stickman || !_stickman)
        co_return;
    // A guest that was sent on once is not held a second time, even if it enters again.
    if (std::find(_stickmansCollided.begin(), _stickmansCollided.end(), _stickman) !=
        _stickmansCollided.end()) {
        co_return;
    }
    if (auto* animation = guest->gameObject().GetComponent<StickmanAnimationController>()) {
        animation->SetIdle(true);
        animation->SetPointing();
    }
    guest->AgentDisable();
    if (Transform* garbage = _seat->GarbagePos()) {
        const Vector3 at = garbage->position();
        // Aims at the garbage's x and z but at the guest's own height, so the figure turns level.
        tween::LookAt(guest->transform(), {at.x, guest->transform().position().y, at.z},
                      kTurnToGarbageSeconds);
    }

    // The condition owns its own Ref to the seat, so the wait also ends when the seat is
    // destroyed.
    const Ref<Seat> seat = _seat;
    const auto clean = [seat] { return !seat || !seat->IsGarbage; };
    co_await WaitUntil(clean);
    // A guest that has gone meanwhile is not sent: the order would reserve the seat for nobody.
    if (!_stickman || !_seat || _signalBus == nullptr)
        co_return;
    // This order also switches the guest's agent back on, which AgentDisable turned off above.
    _signalBus->Fire(StickmanGoSignal{_seat->transform(), _stickman, _seat, false, false});
    std::erase_if(_stickmansCollided, [](const Ref<Stickman>& gone) { return !gone; });
    _stickmansCollided.push_back(_stickman);
}

void SeatCollider2::OnTriggerExit(Collider& other) {
    if (other.gameObject().GetComponent<Stickman>() != nullptr)
        _isTrig = false;
}

namespace {

AuthoredJson ShowCollided(const SeatCollider2& trigger) {
    return AuthoredJson(trigger.StickmansCollided().size());
}

}  // namespace

SOIREE_AUTHORED(SeatCollider2, Shown("StickmansCollided", &ShowCollided))

}  // namespace soiree

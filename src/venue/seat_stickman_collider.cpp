/*
 * Tells the guest a seat is reserved for to sit, by firing a sit signal when it stands in the
 * trigger. The test is repeated while the guest stays inside, so a guest that is already there
 * when the garbage goes or the seat is reserved is still picked up.
 */
#include "venue/seat_stickman_collider.h"

#include <algorithm>

#include "frame/signals.h"
#include "platform/authored_json.h"
#include "venue/seat.h"
#include "venue/seat_rotate_point.h"
#include "venue/stickman.h"

namespace soiree {

void SeatStickmanCollider::Awake() {
    _seat = gameObject().GetComponentInParent<Seat>(true);
}

void SeatStickmanCollider::OnTriggerStay(Collider& other) {
    Stickman* guest = other.gameObject().GetComponent<Stickman>();
    if (guest == nullptr || !_seat || _seat->IsGarbage || _isTrig || _signalBus == nullptr)
        return;
    _stickman = _seat->GetStickman();
    if (_stickman != guest)
        return;
    // Leaving and entering again clears _isTrig, so this list is what keeps the signal to once per
    // guest.
    if (std::find(_stickmansCollided.begin(), _stickmansCollided.end(), _stickman) !=
        _stickmansCollided.end())
        return;
    SeatRotatePoint* facing = _seat->GetSeatRotatePoint();
    // Without a rotate point the goal is an empty Ref, and the guest then sits down without
    // turning.
    _signalBus->Fire(StickmanSeatSignal{facing ? Ref<Transform>(facing->transform()) : Ref<Transform>(),
                                        _stickman, _seat});
    // Guests that have gone are dropped from the list; they can never come back.
    std::erase_if(_stickmansCollided, [](const Ref<Stickman>& gone) { return !gone; });
    _stickmansCollided.push_back(_stickman);
    _isTrig = true;
}

void SeatStickmanCollider::OnTriggerExit(Collider& other) {
    if (other.gameObject().GetComponent<Stickman>() != nullptr)
        _isTrig = false;
}

namespace {

AuthoredJson ShowCollided(const SeatStickmanCollider& trigger) {
    return AuthoredJson(trigger.StickmansCollided().size());
}

}  // namespace

SOIREE_AUTHORED(SeatStickmanCollider, Shown("StickmansCollided", &ShowCollided))

}  // namespace soiree

/*
 * Steers guests by two routes. Queue places learn of a guest from queue-start signals on the bus
 * and keep it, while jump points and exits react to a guest's collider entering their volume and
 * call straight back into that guest. Colliders without a guest component are ignored.
 */
#include "venue/stickman_markers.h"

#include <algorithm>

#include "frame/signals.h"
#include "platform/authoring.h"
#include "venue/seat.h"
#include "venue/stickman.h"

namespace soiree {

void StickmanQueuePoint::Construct(SignalBus& signalBus) {
    _signalBus = &signalBus;
}

void StickmanQueuePoint::Awake() {
    // Construct has to run before waking; without a bus the place subscribes to nothing and stays
    // unassigned.
    if (_signalBus == nullptr)
        return;
    _signalBus->Subscribe<QueueStartSignal>(*this, &StickmanQueuePoint::OnQueueStart);
    _signalBus->Subscribe<CapQueueStartSignal>(*this, &StickmanQueuePoint::OnCapQueueStart);
}

void StickmanQueuePoint::OnQueueStart(const QueueStartSignal& signal) {
    // The empty test also guards front() below, which is undefined on an empty list.
    if (!isMainQueue || signal.Stickman.empty())
        return;
    const auto& places = signal.StickmanQueuePoint;
    if (std::find(places.begin(), places.end(), Ref<StickmanQueuePoint>(this)) == places.end())
        return;
    _stickman = signal.Stickman.front();
}

void StickmanQueuePoint::OnCapQueueStart(const CapQueueStartSignal& signal) {
    if (isMainQueue && signal.StickmanQueuePoint == this)
        _stickman = signal.Stickman;
}

void JumpPoint::OnTriggerEnter(Collider& other) {
    Stickman* guest = other.gameObject().GetComponent<Stickman>();
    // Only the guests of this table jump here; others walking past keep walking.
    if (guest == nullptr || guest->GetSeat() == nullptr || guest->GetSeat()->GetJumpPoint() != this)
        return;
    // Guests destroyed since the last pass leave null references here; dropping them keeps the
    // list from growing.
    std::erase_if(_stickmans, [](const Ref<Stickman>& gone) { return !gone; });
    // Being listed means the guest has jumped on before, so this pass takes it off.
    if (std::find(_stickmans.begin(), _stickmans.end(), Ref<Stickman>(guest)) != _stickmans.end()) {
        guest->OnStickmanJump(true);
        return;
    }
    _stickmans.emplace_back(guest);
    guest->OnStickmanJump(false);
}

void StickmanExit::OnTriggerEnter(Collider& other) {
    if (Stickman* guest = other.gameObject().GetComponent<Stickman>())
        guest->Exit();
}

SOIREE_AUTHORED(StickmanQueuePoint, Field("isMainQueue", &StickmanQueuePoint::isMainQueue))
SOIREE_AUTHORED(JumpPoint, Field("_transform", &JumpPoint::_transform),
                Field("_transform2", &JumpPoint::_transform2))
SOIREE_AUTHORED(StickmanExit)
SOIREE_AUTHORED(StickmanExit4)

}  // namespace soiree

#pragma once
// A seat's garbage stop (`SeatCollider2`): while garbage lies at the seat, the guest the seat is reserved for
// stops here, points at the garbage and waits until it is picked up, then is sent to the seat.
#include <vector>

#include "platform/physics.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"

namespace soiree {

class Seat;
class Stickman;

class SeatCollider2 : public Component {
public:
    void Construct(SignalBus& signalBus) { _signalBus = &signalBus; }
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The guests this trigger has held and sent on.
    const std::vector<Ref<Stickman>>& StickmansCollided() const { return _stickmansCollided; }

private:
    Routine HoldUntilClean(Ref<Stickman> guest);

    SignalBus* _signalBus = nullptr;
    Ref<Stickman> _stickman;
    Ref<Seat> _seat;
    bool _isTrig = false;
    std::vector<Ref<Stickman>> _stickmansCollided;
};

}  // namespace soiree

#pragma once
// A seat's sit trigger: when the guest the seat is reserved for stands in it (and no garbage lies
// at the seat), the guest is told to sit, once per guest.
#include <vector>

#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"

namespace soiree {

class Seat;
class Stickman;

class SeatStickmanCollider : public Component {
public:
    void Construct(SignalBus& signalBus) { _signalBus = &signalBus; }
    void Awake() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The guests this trigger has told to sit.
    const std::vector<Ref<Stickman>>& StickmansCollided() const { return _stickmansCollided; }

private:
    SignalBus* _signalBus = nullptr;
    Ref<Stickman> _stickman;
    Ref<Seat> _seat;
    bool _isTrig = false;
    std::vector<Ref<Stickman>> _stickmansCollided;
};

}  // namespace soiree

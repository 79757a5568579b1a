#pragma once
// The scene markers that steer guests: queue places, the pool tables' jump points and the exits.
#include <vector>

#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"

namespace soiree {

class Stickman;
struct CapQueueStartSignal;
struct QueueStartSignal;

// A place of a queue (a trigger volume); the main queue's or the cap station's.
class StickmanQueuePoint : public Component {
public:
    bool isMainQueue = true;

    void Construct(SignalBus& signalBus);
    void Awake() override;
    bool IsMainQueue() const { return isMainQueue; }

private:
    void OnQueueStart(const QueueStartSignal& signal);
    void OnCapQueueStart(const CapQueueStartSignal& signal);

    SignalBus* _signalBus = nullptr;
    Ref<Stickman> _stickman;  // the guest last assigned here
};

// At a pool table: a guest's first pass jumps it onto the table, the second off it.
class JumpPoint : public Component {
public:
    Ref<Transform> _transform;   // where a guest lands on the table
    Ref<Transform> _transform2;  // where it lands when it jumps off

    void OnTriggerEnter(Collider& other) override;

private:
    std::vector<Ref<Stickman>> _stickmans;
};

// The walk-out marker: a guest entering it walks on to the final exit.
class StickmanExit : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

// The final exit point; it has no behaviour of its own.
class StickmanExit4 : public Component {};

}  // namespace soiree

#pragma once
// A guest: a small state machine driven by signals and trigger volumes. It walks the main queue at
// the entrance (or the cap station's queue), walks to the seat it is given, jumps onto a pool
// table if its seat is on one, sits, learns what it will pay, cheers when served, stands up and
// walks out past the exit door, and is destroyed at the end of its walk.
#include <cstdint>
#include <vector>

#include "platform/audio.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "venue/placement_type.h"

namespace soiree {

class Cap;
class HouseManager;
class QueueCollector;
class Seat;
class StickmanAnimationController;
class StickmanExit4;
class StickmanProgressBar;
class StickmanQueuePoint;
class UpgradeConfigs;
struct CapQueueNextSignal;
struct CapQueueStartSignal;
struct QueueNextSignal;
struct QueueStartSignal;
struct StickmanChealSignal;
struct StickmanExitSignal;
struct StickmanGoSignal;
struct StickmanSeatSignal;

class Stickman : public Component {
public:
    // Authored: the alternative looks; one is shown at random on wake.
    std::vector<Ref<GameObject>> stickViews;
    // Authored: played over the guest's head when it cheers for the drink it was served.
    Ref<ParticleEffect> cheerFx;

    // Set by the guest flow on the guest sent in last; the entrance closes behind it.
    bool isDoorStickman = false;

    void Construct(SignalBus& signalBus, const UpgradeConfigs& upgradeConfigs);
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    // Jumps onto (t false) or off (t true) the pool table of its seat.
    Routine OnStickmanJump(bool t);
    // Walks on to the final exit point.
    void Exit();
    void AgentDisable();
    void SetSeat(Seat& seat);
    // Unsubscribes from every signal and destroys the guest's object.
    void DestroyVoid();

    Cap* GetCap() const { return _cap.Get(); }
    bool IsSeat() const { return _isSeat; }
    bool IsAchieveQueuePoint() const { return _isAchieveQueuePoint; }
    GameObject* Hand() const { return _hand.Get(); }
    GameObject* Head() const { return _head.Get(); }
    Seat* GetSeat() const { return _seat.Get(); }
    int32_t Money() const { return _money; }
    int32_t QueueIndex() const { return _queueIndex; }

private:
    void OnQueueStart(const QueueStartSignal& signal);
    void OnQueueNext(const QueueNextSignal& signal);
    void OnStickmanGo(const StickmanGoSignal& signal);
    void OnStickmanSeat(const StickmanSeatSignal& signal);
    void OnStickmanExit(const StickmanExitSignal& signal);
    void OnStickmanCheal(const StickmanChealSignal& signal);
    void OnCapQueueNext(const CapQueueNextSignal& signal);
    void OnCapQueueStart(const CapQueueStartSignal& signal);
    void Subscribe();
    void Unsubscribe();
    Routine MoveUpQueue();
    Routine MoveUpCapQueue();
    Routine TakeSeat(StickmanSeatSignal signal);
    Routine StandUp(StickmanExitSignal signal);
    Routine Cheer(StickmanChealSignal signal);
    Routine DisactiveJija();
    void Arrive(StickmanQueuePoint& place);
    // The cap station's queue places; none without a cap station.
    const std::vector<Ref<StickmanQueuePoint>>& CapQueuePoints() const;
    PlacementType SeatType() const;

    SignalBus* _signalBus = nullptr;
    const UpgradeConfigs* _upgradeConfigs = nullptr;
    Ref<StickmanExit4> _exitPoint3;
    Ref<StickmanProgressBar> _stickmanProgressBar;
    Ref<NavAgent> _agent;
    Ref<StickmanAnimationController> _animationController;
    Ref<HouseManager> _houseManager;
    Ref<StickmanQueuePoint> _stickmanQueuePoint;
    Ref<QueueCollector> _queueCollector;
    int32_t _queueIndex = 0;
    std::vector<Ref<StickmanQueuePoint>> _queuePoints;
    Ref<Cap> _cap;
    bool _isSeat = false;
    bool _isAchieveQueuePoint = false;
    Ref<GameObject> _hand;
    Ref<GameObject> _head;
    Ref<Seat> _seat;
    int32_t _money = 0;
    bool _isQueue = true;
    bool _isQueueCap = false;
    bool _subscribed = false;
};

}  // namespace soiree

#pragma once
// One seat of a placement: reserved for one guest at a time, it tells the guest to sit when it
// reaches the sit trigger, hands it a drink from the placement's table when the placement says so,
// times its stay, may leave garbage behind and sends the guest out. While garbage lies here the
// next guest waits beside the seat (the garbage trigger) until somebody picks it up.
#include <cstdint>

#include "platform/container.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "venue/placement_type.h"

namespace soiree {

class Collector;
class HouseManager;
class JumpPoint;
class Resource;
class SeatRotatePoint;
class SeatStickmanCollider;
class Stickman;
class StickmanExit;
class TutorialManager;
struct ClearGarbageOnSeatSignal;
struct StickmanGoSignal;

class Seat : public Component {
public:
    // Authored.
    PlacementType _placementType = PlacementType::None;
    Ref<GameObject> jumpPoint;  // carries a JumpPoint; pool seats only
    Template garbage;           // cloned when garbage is dropped
    Ref<Transform> garbagePos;
    Ref<Transform> stickWaitPos;

    // Set by a cleaner that has claimed the garbage lying here.
    bool IsFilledByCleaner = false;
    bool IsGarbage = false;

    void Construct(SignalBus& signalBus, Container& container);
    void Awake() override;

    // Reserves the seat for a guest of the cap queue.
    void On2ndQueue(Stickman& stickman);
    // Serves the seated guest from the placement's table; called by the placement.
    void CollectResource();
    // Lays the seat's garbage at its garbage spot; IsGarbage follows once it has settled.
    Routine DropGarbage();

    PlacementType GetPlacementType() const { return _placementType; }
    JumpPoint* GetJumpPoint() const;
    Transform* StickWaitPos() const { return stickWaitPos.Get(); }
    Transform* GarbagePos() const { return garbagePos.Get(); }
    Stickman* GetStickman() const { return _stickman.Get(); }
    SeatRotatePoint* GetSeatRotatePoint() const { return _seatRotatePoint.Get(); }
    Collector* GetCollector() const { return _collector.Get(); }
    bool IsFilled() const { return _isFilled; }
    bool IsStickmanChealed() const { return _isStickmanChealed; }
    GameObject* Garbage() const { return _garbage.Get(); }

private:
    void OnStickmanGo(const StickmanGoSignal& signal);
    void OnClearGarbageOnSeat(const ClearGarbageOnSeatSignal& signal);
    Routine TakeResources(Ref<Resource> drink, Ref<Stickman> guest);
    Routine OnStickmanCheal();
    // The garbage rule: enough seats built, not a pool seat, and the draw hits.
    bool DrawsGarbage() const;

    SignalBus* _signalBus = nullptr;
    Container* _container = nullptr;
    Ref<Collector> _collector;
    Ref<StickmanExit> _stickmanExit;
    Ref<HouseManager> _houseManager;
    Ref<SeatStickmanCollider> _seatStickmanCollider;
    Ref<TutorialManager> _tutorialManager;
    Ref<SeatRotatePoint> _seatRotatePoint;
    Ref<Stickman> _stickman;
    Ref<GameObject> _garbage;
    bool _isStickmanChealed = false;
    bool _isFilled = false;
};

}  // namespace soiree

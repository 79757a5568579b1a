#pragma once
// The guest flow director: spawns guests into the main queue at the entrance, keeps the free-seat
// list and the list of every seat of the built placements, sends the head of the queue to the
// longest-free seat when the entrance asks (every fifth guest to the cap station when it has
// room), opens the next construction site of a room once the previous placement is built, lays
// the money leaving guests pay out in piles and flies the piles into the wallet at a collect point.
#include <cstdint>
#include <deque>
#include <vector>

#include "frame/prefabs_container.h"
#include "platform/audio.h"
#include "platform/container.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"

namespace soiree {

class Collector;
class MoneyCounter;
class QueueCollector;
class Resource;
class ResourcePosition;
class ResourcePosition2;
class Seat;
class Stickman;
class StickmanQueuePoint;
class TutorialManager;
struct StickmanExitSignal;
struct UnlockNewCollectorSignal;

class HouseManager : public Component {
public:
    // Authored.
    std::vector<Ref<Collector>> collectors;  // every placement, in seat-counting order
    std::vector<Ref<Collector>> room1Collectors;
    std::vector<Ref<Collector>> room3Collectors;
    std::vector<Ref<Collector>> room4Collectors;
    Ref<Transform> startPointStick;
    Ref<Transform> startPointStick2;
    int32_t stickmanQueueCount = 6;
    Template moneyPrefab;
    Template sprite;  // the on-screen money icon that flies to the money counter
    int32_t seatsForGarbage = 12;
    Ref<AudioSource> MoneyTakeSound;

    void Construct(SignalBus& signalBus, Container& container, const PrefabsContainer& prefabsContainer,
                   TutorialManager& tutorialManager);
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

    void QueueGo();
    void AddAvailableSeats();
    void AddMaxSeats();
    void CreateResource(int32_t money);
    Routine CollectResources();
    Routine CollectTutorResources();

    const std::vector<Ref<Seat>>& MaxSeats() const { return _maxSeats; }
    const std::vector<Ref<Seat>>& AvailableSeats() const { return _availableSeats; }
    const std::vector<Ref<StickmanQueuePoint>>& QueuePoints() const { return _queuePoints; }
    const std::vector<Ref<Collector>>& Room1Collectors() const { return room1Collectors; }
    const std::vector<Ref<Collector>>& Room3Collectors() const { return room3Collectors; }
    const std::vector<Ref<Collector>>& Room4Collectors() const { return room4Collectors; }
    int32_t SeatsForGarbage() const { return seatsForGarbage; }
    // The money items lying in piles, in creation order.
    const std::vector<Ref<Resource>>& Resources() const { return _resources; }

private:
    std::vector<Ref<Seat>> _maxSeats;
    std::vector<Ref<Seat>> _availableSeats;
    std::vector<Ref<StickmanQueuePoint>> _queuePoints;
    std::deque<Ref<Stickman>> _stickmansQueue;
    std::vector<Ref<Resource>> _resources;
};

}  // namespace soiree

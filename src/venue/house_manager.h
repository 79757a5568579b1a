#pragma once
// The guest flow director: spawns guests into the main queue at the entrance, keeps the free-seat
// list and the list of every seat of the built placements, sends the head of the queue to the
// longest-free seat when the entrance asks (every fifth guest to the cap station when it has
// room), opens the next construction site of a room once the previous placement is built, lays
// the money leaving guests pay out in piles and flies the piles into the wallet at a collect point.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/container.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/store.h"

namespace soiree {

class Camera;
class Collector;
class MoneyCounter;
class PrefabsContainer;
class QueueCollector;
class Resource;
class ResourcePosition2;
class ResourcePosition;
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
    Template sprite;               // the on-screen money icon that flies to the money counter
    int32_t seatsForGarbage = 12;  // seats drop garbage only while more than this many are built
    Ref<AudioSource> MoneyTakeSound;
    // Played over the pile when guests' money is laid out on it and when it is collected; both are
    // moved to the pile in use first.
    Ref<ParticleEffect> layOutFx;
    Ref<ParticleEffect> collectFx;

    // Money items laid out per unit of a guest's payment, and what each one is worth.
    static constexpr int32_t kMoneyPerItem = 2;
    // More uncollected banknotes than this in the store can only be a damaged store.
    static constexpr int32_t kMaxKeptItems = 20000;
    // The slots of each pile in use; the items stack in layers of this height above them.
    static constexpr size_t kPileSlots = 8;
    static constexpr float kPileLayerHeight = 0.1f;

    void Construct(SignalBus& signalBus, Container& container, const PrefabsContainer& prefabsContainer,
                   TutorialManager& tutorialManager, KeyValueStore& store);
    void Awake() override;
    void Start() override;

    // Sends the head of the queue to the longest-free seat, or every fifth guest to the cap
    // station while it has room. Does nothing without a free seat or a queued guest. True when a
    // guest was sent.
    bool QueueGo();
    void AddAvailableSeats();
    void AddMaxSeats();
    // Lays out money / 2 money items on the paid pile.
    void CreateResource(int32_t money);
    // Credits the wallet with every item lying in the piles at once, then flies them to the money
    // counter; the tutorial's variant tells the tutorial.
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
    // The guests in the main queue, head first.
    const std::deque<Ref<Stickman>>& StickmansQueue() const { return _stickmansQueue; }
    int32_t StickCount() const { return _stickCount; }

private:
    Routine SpawnNewStickmans(int32_t count, int32_t delay, int32_t spawnRate, bool isStart);
    void MoveRemainingStickmans();
    void LockPlacementsOnStart();
    void CreateTutorResource(int32_t money);
    void LayOut(int32_t money, const std::vector<Ref<Transform>>& slots);
    void PlayOverPile(const Ref<ParticleEffect>& effect, const std::vector<Ref<Transform>>& slots);
    void StorePile();
    // Lays out again the banknotes that lay uncollected when the game last ended.
    void RestorePile();
    // Both collections: they differ in their signals, the haptic pulse and the icons' hop.
    struct Collection {
        bool tutorial = false;
        float maxJumpPower = 6.0f;
    };
    Routine Collect(Collection collection);
    void Fly(Resource& item, float maxJumpPower);
    bool IsCapStationFree() const;
    void MarkDoorStickman(Stickman& stickman);
    void OnUnlockNewCollector(const UnlockNewCollectorSignal& signal);
    Routine OpenNextSite(Ref<Collector> built);
    void OnStickmanExit(const StickmanExitSignal& signal);
    Routine AddAvailableSeatsLater();
    // Opens the construction site after `lastOpened` in `room`; false when the room has none left.
    bool OpenNext(const std::vector<Ref<Collector>>& room, Ref<Collector>& lastOpened);
    bool HasGuestTemplate() const;

    SignalBus* _signalBus = nullptr;
    Container* _diContainer = nullptr;
    const PrefabsContainer* _prefabsContainer = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    KeyValueStore* _store = nullptr;
    std::vector<Ref<Transform>> _resourseSpawnPositions;
    std::vector<Ref<Transform>> _resourseSpawnPositions2;
    // Store key of the number of banknotes lying uncollected, so a quit does not lose them.
    std::string _pileKey;
    std::vector<Ref<Seat>> _maxSeats;
    std::vector<Ref<Seat>> _availableSeats;
    std::vector<Ref<StickmanQueuePoint>> _queuePoints;
    std::deque<Ref<Stickman>> _stickmansQueue;
    std::vector<Ref<Resource>> _resources;
    std::vector<Ref<GameObject>> tempL;  // spent items and flown icons awaiting destruction
    Ref<QueueCollector> _queueCollector;
    Ref<Stickman> _prevStick;
    Ref<MoneyCounter> _moneyCounter;
    Ref<Camera> _camera;
    Ref<Collector> _lastOpenedCollector;
    Ref<Collector> _lastOpenedCollector3;
    Ref<Collector> _lastOpenedCollector4;
    bool _tutorial = false;
    bool _tutorial2 = false;
    int32_t _stickCount = 0;
};

}  // namespace soiree

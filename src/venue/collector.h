#pragma once
// A placement: one sofa, beer-pong table, pool table or grill with its seats and a table with
// slots for drinks. Carriers standing in its volume put drinks down on free slots; every 25 fixed
// steps it has the first seated, unserved guest served from the table. It is built once (paid at
// its construction site, or with its room) and keeps that under its instance key.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/progress_saver.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/store.h"

namespace soiree {

class HouseManager;
class PlayerResourceCollector;
class Resource;
class RoomUnlocker;
class ResourcePosition;
class Seat;
class TutorialManager;
class WaiterStack;

class Collector : public Component {
public:
    // Authored.
    Ref<GameObject> view;          // the built placement's looks
    Ref<GameObject> openObject;    // shown while not built; holds the construction site
    std::vector<Ref<Seat>> seats;  // in serving order
    float stickmanChealTime = 5.0f;
    int32_t officerMax = 3;
    Ref<Transform> officerPoint;
    std::vector<Ref<WaiterStack>> officer;  // the waiters this placement wakes
    int32_t garbageDropChange = 10;
    bool isBought = false;    // comes built with its room
    int32_t MyRoomIndex = 0;  // 3 for the first bought room, 4 for the second
    Ref<AudioSource> CollectSound;

    // Drinks on the table, in the order they were put down.
    std::vector<Ref<Resource>> ResourcesForStickmans;
    // The table slots, in hierarchy order.
    std::vector<Ref<ResourcePosition>> ResStickPoses;

    // The saver writes a build at the next frame (held back while the tutorial runs).
    void Construct(SignalBus& signalBus, TutorialManager& tutorialManager, KeyValueStore& store,
                   ProgressSaver& saver);
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Marks the placement built and stores it; the construction site shows the looks.
    void ToggleIsBuilded(bool toggle);
    // Builds the placement without payment (with its room).
    void UnlockFree();

    const std::vector<Ref<Seat>>& Seats() const { return seats; }
    GameObject* View() const { return view.Get(); }
    GameObject* Builder() const { return openObject.Get(); }
    Transform* OfficerPoint() const { return officerPoint.Get(); }
    int32_t OfficerMax() const { return officerMax; }
    float StickmanChealTime() const { return stickmanChealTime; }
    int32_t GarbageDropChange() const { return garbageDropChange; }
    bool IsBuilded() const { return _isBuilded; }
    // The step counters of deliveries and serving, and whether the full-table watch runs.
    int32_t Timer() const { return _timer; }
    int32_t Timer2() const { return _timer2; }
    bool IsMax() const { return _isMax; }

    // Whether a placement that comes with its room stands built: room 3 needs the first bought
    // room, room 4 the second.
    static bool ComesWithRoom(bool isBought, int32_t roomIndex, bool isUnlocked, bool isUnlocked2);

private:
    void ShowBuilt();
    void ServeNextGuest();
    void DeliverFromPlayer(PlayerResourceCollector& player);
    void DeliverFromWaiter(WaiterStack& waiter);
    // Polls every 500 ms while the table is full and wakes the waiters once it has room.
    Routine WatchFullTable();
    // Reserves the first free slot and takes the carrier's top item; the drink stands on the
    // table 250 ms later.
    Routine TakeResources(std::vector<Ref<GameObject>>& carried, bool fromPlayer);
    bool HasFreeSlot() const;
    void WakeWaiters();

    SignalBus* _signalBus = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    KeyValueStore* _store = nullptr;
    ProgressSaver* _saver = nullptr;
    // Without a room unlocker no room counts as bought and no placement offers staff.
    Ref<RoomUnlocker> _roomUnlocker;
    Ref<HouseManager> _houseManager;
    int32_t _timer = 20;
    int32_t _timer2 = 20;
    int32_t _tutorCount = 0;
    bool _tutorial = false;
    bool _isMax = false;
    std::string _issBuilded;
    bool _isBuilded = false;
};

}  // namespace soiree

/*
 * Takes drinks from carriers standing at a placement and has its seated guests served from them,
 * while keeping the placement's built state. Finished deliveries append to ResourcesForStickmans,
 * and its size decides when serving runs, when the table counts as full and when waiters are
 * turned away. Serving and the player's deliveries share the counter _timer, while waiters count
 * on _timer2. Construct has to come before Awake for a stored build to be restored. Builds and
 * wake-ups go out as signals, which HouseManager and others act on.
 */
#include "venue/collector.h"

#include <algorithm>

#include "economy/room_unlocker.h"
#include "frame/signals.h"
#include "frame/tutorial_object.h"
#include "platform/authored_json.h"
#include "platform/haptics.h"
#include "platform/tween.h"
#include "player/player_resource_collector.h"
#include "production/resource.h"
#include "production/resource_position.h"
#include "production/waiter_stack.h"
#include "tutorial/tutorial_manager.h"
#include "venue/house_manager.h"
#include "venue/seat.h"
#include "venue/stickman.h"

namespace soiree {
namespace {

// Room indices of the placements that come with the first and the second bought room.
constexpr int32_t kFirstRoomIndex = 3;
constexpr int32_t kSecondRoomIndex = 4;
// Fixed steps between servings, and stay notifications between deliveries.
constexpr int32_t kServeSteps = 25;
constexpr int32_t kDeliverySteps = 20;
// Tutorial servings before the service step is announced.
constexpr int32_t kTutorialServings = 1;
// A full table is checked for room this often.
constexpr int kFullTablePollMs = 500;
// A delivered drink leaves the carrier, hides, and shows on the table.
constexpr int kDeliveryHideMs = 50;
constexpr int kDeliveryShowMs = 200;

}  // namespace

// Keeps only the addresses, so the four services must outlive the placement. Each is tested for
// null where it is used; without them the placement still works but stores and announces nothing.
void Collector::Construct(SignalBus& signalBus, TutorialManager& tutorialManager, KeyValueStore& store,
                          ProgressSaver& saver) {
    _signalBus = &signalBus;
    _tutorialManager = &tutorialManager;
    _store = &store;
    _saver = &saver;
}

// Each room index is tied to its own flag: 4 looks at isUnlocked2 and 3 at isUnlocked. Any other
// index gives false even with isBought set, and Awake then falls back to the stored state.
bool Collector::ComesWithRoom(bool isBought, int32_t roomIndex, bool isUnlocked, bool isUnlocked2) {
    return isBought &&
           ((roomIndex == kSecondRoomIndex && isUnlocked2) || (roomIndex == kFirstRoomIndex && isUnlocked));
}

void Collector::Awake() {
    _issBuilded = gameObject().InstanceKey();
    ResourcesForStickmans.clear();
    ResStickPoses.clear();
    for (ResourcePosition* slot : gameObject().GetComponentsInChildren<ResourcePosition>(true)) {
        ResStickPoses.emplace_back(slot);
    }
    _houseManager = scene().FindObjectOfType<HouseManager>(true);
    _roomUnlocker = scene().FindObjectOfType<RoomUnlocker>(true);
    const bool isUnlocked = _roomUnlocker && _roomUnlocker->IsUnlocked;
    const bool isUnlocked2 = _roomUnlocker && _roomUnlocker->IsUnlocked2;
    // A bought room decides without the store being read, and nothing is written for it.
    if (ComesWithRoom(isBought, MyRoomIndex, isUnlocked, isUnlocked2)) {
        ShowBuilt();
        return;
    }
    // Only a restored 1 counts as built; ToggleIsBuilded writes that value under the same key.
    if (_store != nullptr &&
        RestoreStoredInt(*_store, _issBuilded, 0, 0, 1, gameObject().Path() + ": Collector") == 1)
        ShowBuilt();
}

// Restores the built state without storing or signalling, so loading a game does not repeat the
// announcements of a fresh build.
void Collector::ShowBuilt() {
    if (openObject)
        openObject->SetActive(false);
    if (view)
        view->SetActive(true);
    _isBuilded = true;
}

void Collector::ToggleIsBuilded(bool toggle) {
    _isBuilded = toggle;
    if (_store != nullptr)
        _store->SetInt(_issBuilded, 1);
    if (_saver != nullptr)
        _saver->SaveSoon();
    // The build is already stored by now, so a missing bus costs only the announcements.
    if (_signalBus == nullptr)
        return;
    if (_roomUnlocker && _roomUnlocker->IsStaffPlacement(*this))
        _signalBus->Fire(UnlockOfficerSignal{this});
    if (gameObject().GetComponent<TutorialObject>() != nullptr)
        _signalBus->Fire(CollectTutorialSignal{});
    WakeWaiters();
}

// Goes through ToggleIsBuilded so that a free build is stored and announced like a paid one.
// UnlockNewCollectorSignal then makes HouseManager open the next construction site of the room.
void Collector::UnlockFree() {
    if (openObject)
        openObject->SetActive(false);
    ToggleIsBuilded(true);
    if (view)
        view->SetActive(true);
    _isBuilded = true;
    if (_signalBus != nullptr)
        _signalBus->Fire(UnlockNewCollectorSignal{this});
    // Both calls take in seats of built placements only, so they must come after the built flag is
    // set.
    if (_houseManager) {
        _houseManager->AddMaxSeats();
        _houseManager->AddAvailableSeats();
    }
}

void Collector::WakeWaiters() {
    if (_signalBus != nullptr)
        _signalBus->Fire(OfficerAwake{this, officer});
}

// The serving count stands still while the table is empty. _timer starts at 20, so with drinks
// present and no delivery in between, the fifth step reaches 25 and serves. If no guest qualifies,
// the counter is not reset and the search is repeated on the next step.
void Collector::FixedUpdate() {
    const auto drinks = ResourcesForStickmans.size();
    if (drinks == 0)
        return;
    // _isMax keeps a single watch running; without it every fixed step at a full table would start
    // another.
    if (drinks == ResStickPoses.size() && !_isMax)
        WatchFullTable();
    _timer += 1;
    if (_timer < kServeSteps)
        return;
    ServeNextGuest();
}

// Serves at most one guest per call, the first match in the order of `seats`. _timer goes back to
// 0 only when someone was served.
void Collector::ServeNextGuest() {
    for (const Ref<Seat>& seat : seats) {
        if (!seat)
            continue;
        Stickman* guest = seat->GetStickman();
        if (guest == nullptr || !guest->IsSeat() || !seat->IsFilled() || seat->IsStickmanChealed())
            continue;
        seat->CollectResource();
        _timer = 0;
        // _tutorial lets the service step be announced once; with kTutorialServings at 1 the first
        // serving during the tutorial does it.
        if (!_tutorial && _tutorialManager != nullptr && _tutorialManager->IsTutorial()) {
            _tutorCount += 1;
            if (_tutorCount >= kTutorialServings) {
                _tutorial = true;
                if (_signalBus != nullptr)
                    _signalBus->Fire(ServiceTutorialSignal{});
            }
        }
        return;
    }
}

// While the table stays full, each poll hands over to a fresh call and ends, with _isMax still
// true. With 6 slots, a poll that finds 5 drinks wakes the waiters and ends the watch.
Routine Collector::WatchFullTable() {
    _isMax = true;
    co_await Delay(kFullTablePollMs);
    if (ResourcesForStickmans.size() < ResStickPoses.size()) {
        WakeWaiters();
        _isMax = false;
    } else {
        WatchFullTable();
    }
}

// An unbuilt placement takes nothing. The player is looked for first, so a carrier with both
// components delivers as the player.
void Collector::OnTriggerStay(Collider& other) {
    if (!_isBuilded)
        return;
    GameObject& carrier = other.gameObject();
    if (auto* player = carrier.GetComponent<PlayerResourceCollector>()) {
        DeliverFromPlayer(*player);
    } else if (auto* waiter = carrier.GetComponent<WaiterStack>()) {
        DeliverFromWaiter(*waiter);
    }
}

// Empty references in the slot list do not count as free.
bool Collector::HasFreeSlot() const {
    return std::any_of(ResStickPoses.begin(), ResStickPoses.end(),
                       [](const Ref<ResourcePosition>& slot) { return slot && !slot->IsFilled(); });
}

// The counter stands at 20 at first and after any exit, so the first notification makes it 21 and
// delivers at once. After that it restarts from 0, and serving steps advance it too.
void Collector::DeliverFromPlayer(PlayerResourceCollector& player) {
    if (player.Resources.empty() || player.IsGarbage)
        return;
    if (!HasFreeSlot())
        return;
    _timer += 1;
    if (_timer < kDeliverySteps)
        return;
    TakeResources(player.Resources, true);
    _timer = 0;
}

// officerMax limits waiters below the number of slots. With officerMax 3, 6 slots and 4 drinks, a
// waiter for whom IsAnothercollector() is false is sent on, while one for whom it is true goes on
// delivering until 6 drinks stand there.
void Collector::DeliverFromWaiter(WaiterStack& waiter) {
    if (waiter.Resources().empty()) {
        waiter.OnGeneratorGo();
        return;
    }
    // A drink still in its 250 ms of delivery is not in this list yet.
    const auto drinks = static_cast<int32_t>(ResourcesForStickmans.size());
    const bool enough = drinks >= officerMax;
    if (!waiter.IsAnothercollector() && enough) {
        waiter.OnCollectorChoose();
        return;
    }
    if (waiter.IsAnothercollector() && enough && drinks >= static_cast<int32_t>(ResStickPoses.size())) {
        waiter.OnCollectorChoose();
        return;
    }
    waiter.AchieveCollector();
    _timer2 += 1;
    if (_timer2 >= kDeliverySteps) {
        TakeResources(waiter.Resources(), false);
        _timer2 = 0;
    }
}

// Puts both counters at the threshold, so the next carrier's first notification delivers without a
// wait.
void Collector::OnTriggerExit(Collider&) {
    _timer = kDeliverySteps;
    _timer2 = kDeliverySteps;
}

// The slot is filled and the item popped before the first delay, so later deliveries see both
// changes. `carried` belongs to the carrier and is not touched after that delay. Drink and slot
// may be destroyed during the waits and are tested again afterwards.
Routine Collector::TakeResources(std::vector<Ref<GameObject>>& carried, bool fromPlayer) {
    if (ResStickPoses.empty() || carried.empty())
        co_return;
    Ref<ResourcePosition> target = ResStickPoses.front();
    for (const Ref<ResourcePosition>& slot : ResStickPoses) {
        if (slot && !slot->IsFilled()) {
            target = slot;
            target->Fill(true);
            break;
        }
    }
    const Ref<GameObject> item = carried.back();
    carried.pop_back();
    const Ref<Resource> drink = item ? item->GetComponent<Resource>() : nullptr;
    if (drink)
        drink->ResourcePosition = target;

    co_await Delay(kDeliveryHideMs);
    if (!drink)
        co_return;
    // Tweens still running are finished first, or they could go on moving the drink after it has
    // been put on its slot.
    if (auto* tweens = scene().GetSystem<TweenSystem>())
        tweens->CompleteTweensOf(drink->gameObject());
    drink->gameObject().SetActive(false);

    co_await Delay(kDeliveryShowMs);
    if (!drink || !target)
        co_return;
    Transform& placed = drink->transform();
    placed.SetParent(&target->transform(), false);
    // From here on the drink counts for serving and for a full table.
    ResourcesForStickmans.push_back(drink);
    placed.SetLocalPosition(Vector3(0.0f));
    placed.SetLocalRotation(math::Identity());
    // Shown only after it has been placed, so the jump from carrier to table is not seen.
    drink->gameObject().SetActive(true);
    if (fromPlayer) {
        if (CollectSound)
            CollectSound->Play();
        Haptics::Selection();
    }
}

namespace {

AuthoredJson ShowDrinks(const Collector& placement) {
    return AuthoredJson(placement.ResourcesForStickmans.size());
}

}  // namespace

// officerMax has to be positive: at 0 even an empty table would count as enough and waiters would
// be sent on without delivering.
SOIREE_AUTHORED(Collector, Field("view", &Collector::view), Field("openObject", &Collector::openObject),
                Field("seats", &Collector::seats),
                Field("stickmanChealTime", &Collector::stickmanChealTime, Positive),
                Field("officerMax", &Collector::officerMax, Positive),
                Field("officerPoint", &Collector::officerPoint), Field("officer", &Collector::officer),
                Field("garbageDropChange", &Collector::garbageDropChange),
                Field("isBought", &Collector::isBought), Field("MyRoomIndex", &Collector::MyRoomIndex),
                Field("CollectSound", &Collector::CollectSound), Shown("IsBuilded", &Collector::IsBuilded),
                Shown("timer", &Collector::Timer), Shown("timer2", &Collector::Timer2),
                Shown("isMax", &Collector::IsMax), Shown("drinks", &ShowDrinks))

}  // namespace soiree

/*
 * Directs the house's guests, seats, construction sites and money. QueueGo pairs the head of the
 * queue with the first free seat, sometimes by way of the cap station, and starts a routine that
 * refills the queue; signals about exits and new placements bring seats back or add them. Both
 * money piles share one list, _resources, which LayOut fills, StorePile counts into the store and
 * Collect empties. Construct must precede Awake, which uses the bus and the prefabs unchecked, and
 * Awake must gather places and slots before Start uses them.
 */
#include "venue/house_manager.h"

#include <algorithm>

#include "cap_station/queue_collector.h"
#include "economy/money_counter.h"
#include "economy/money_flight.h"
#include "frame/prefabs_container.h"
#include "frame/signals.h"
#include "platform/authored_json.h"
#include "platform/cameras.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "production/resource.h"
#include "production/resource_position.h"
#include "tutorial/tutorial_manager.h"
#include "venue/collector.h"
#include "venue/seat.h"
#include "venue/stickman.h"
#include "venue/stickman_markers.h"

namespace soiree {
namespace {

// The tutorial pile on a first run, in money.
constexpr int32_t kTutorialMoney = 30;
// The pile's effects start this high over the pile's slots, in metres.
constexpr float kPileEffectHeight = 0.3f;
// Delays and spacing of the spawn routines, milliseconds.
constexpr int32_t kStartSpawnRate = 10;
constexpr int32_t kSpawnRate = 500;
constexpr int32_t kSeatRefillDelay = 2000;
// Every fifth guest sent off may go to the cap station.
constexpr int32_t kCapStationTurn = 5;
// The freed seat is listed this long after its guest stood up.
constexpr int32_t kSeatRelistDelay = 100;
// A guest spawned at start steps this far off its place while it turns to face it.
constexpr float kStartNudge = 0.2f;
constexpr float kStartNudgeSeconds = 0.1f;
// Collected items rise this high over a second, turning, then hop to the counter as icons.
constexpr float kRiseHeight = 1.3f;
constexpr float kRiseSeconds = 1.0f;
constexpr int32_t kItemStartSpacingMs = 2;
// Spent items and icons are destroyed this long after the collection's last item started.
constexpr int32_t kCleanUpDelayMs = 5000;

template <class T>
bool Contains(const std::vector<Ref<T>>& list, T* item) {
    return std::find(list.begin(), list.end(), Ref<T>(item)) != list.end();
}

// Accepts null because a placement's Builder() and View() may be unset.
void SetActive(GameObject* object, bool active) {
    if (object != nullptr)
        object->SetActive(active);
}

}  // namespace

void HouseManager::Construct(SignalBus& signalBus, Container& container,
                             const PrefabsContainer& prefabsContainer, TutorialManager& tutorialManager,
                             KeyValueStore& store) {
    _signalBus = &signalBus;
    _diContainer = &container;
    _prefabsContainer = &prefabsContainer;
    _tutorialManager = &tutorialManager;
    _store = &store;
}

void HouseManager::Awake() {
    // StorePile and RestorePile must use the same key, so it is fixed once here.
    _pileKey = gameObject().InstanceKey();
    // The order found is the order of the queue: a new guest gets the place whose index equals the
    // number already waiting.
    for (StickmanQueuePoint* place : gameObject().GetComponentsInChildren<StickmanQueuePoint>(true)) {
        _queuePoints.emplace_back(place);
    }
    for (ResourcePosition* slot : gameObject().GetComponentsInChildren<ResourcePosition>(true)) {
        _resourseSpawnPositions.emplace_back(slot->transform());
    }
    for (ResourcePosition2* slot : gameObject().GetComponentsInChildren<ResourcePosition2>(true)) {
        _resourseSpawnPositions2.emplace_back(slot->transform());
    }
    _moneyCounter = scene().FindObjectOfType<MoneyCounter>(true);
    _camera = scene().FindObjectOfType<Camera>();
    _queueCollector = scene().FindObjectOfType<QueueCollector>(true);

    const std::string where = gameObject().Path() + ": HouseManager: ";
    // Too few slots are reported here once; LayOut then lays nothing on that pile.
    if (_resourseSpawnPositions.size() < kPileSlots || _resourseSpawnPositions2.size() < kPileSlots) {
        Log::Error(where + "each money pile needs " + std::to_string(kPileSlots) + " slots below it (found " +
                   std::to_string(_resourseSpawnPositions.size()) + " ResourcePosition and " +
                   std::to_string(_resourseSpawnPositions2.size()) + " ResourcePosition2)");
    }
    if (stickmanQueueCount < 0 || static_cast<size_t>(stickmanQueueCount) > _queuePoints.size()) {
        Log::Error(where + "stickmanQueueCount " + std::to_string(stickmanQueueCount) + " does not fit the " +
                   std::to_string(_queuePoints.size()) + " queue places below it");
        // Keeps the opening spawn within the places: a count of 8 with 6 places becomes 6.
        stickmanQueueCount = std::clamp(stickmanQueueCount, 0, static_cast<int32_t>(_queuePoints.size()));
    }
    if (!HasGuestTemplate())
        Log::Error(where + "no guest template (PrefabsContainer.stickman is empty)");

    // An exit puts freed seats back on the list, and a newly built placement opens the next site
    // of its room.
    _signalBus->Subscribe<StickmanExitSignal>(*this, &HouseManager::OnStickmanExit);
    _signalBus->Subscribe<UnlockNewCollectorSignal>(*this, &HouseManager::OnUnlockNewCollector);
}

void HouseManager::Start() {
    // A tutorial run starts afresh (its quit wipes the store); only a later game has a pile to restore.
    if (_tutorialManager->IsTutorial()) {
        CreateTutorResource(kTutorialMoney);
    } else {
        RestorePile();
    }
    // Reads the built state that Collector::Awake restores, so the placements must have woken
    // before this runs.
    LockPlacementsOnStart();
    SpawnNewStickmans(stickmanQueueCount, 0, kStartSpawnRate, true);
    AddMaxSeats();
    AddAvailableSeats();
}

bool HouseManager::HasGuestTemplate() const {
    return static_cast<bool>(_prefabsContainer->Stickman().build);
}

// ---- the queue ----

Routine HouseManager::SpawnNewStickmans(int32_t count, int32_t delay, int32_t spawnRate, bool isStart) {
    // Adds `count` guests at the back of the queue, one every `spawnRate` ms after an initial
    // `delay`. QueueGo uses it with a count of 1 to replace the guest it sent off.
    co_await Delay(delay);
    if (!HasGuestTemplate())
        co_return;
    for (int32_t i = 0; i < count; ++i) {
        // The place after the last queued guest. The queue never outgrows its places: one guest
        // replaces each guest sent off, and the start fills at most every place.
        const size_t index = _stickmansQueue.size();
        // The queue length is read again for each guest because QueueGo may have shortened the
        // queue during a delay. With 4 guests waiting, the new one gets the place at index 4.
        if (index >= _queuePoints.size() || !_queuePoints[index])
            co_return;
        Transform& place = _queuePoints[index]->transform();
        // At start guests appear on their places; later ones appear at startPointStick, or on the
        // place itself when that is unset.
        const Vector3 at = isStart           ? place.position()
                           : startPointStick ? startPointStick->position()
                                             : place.position();
        GameObject& clone = _diContainer->Instantiate(scene(), _prefabsContainer->Stickman(), at,
                                                      Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        Stickman* stickman = clone.GetComponent<Stickman>();
        // The clone is removed again, so a wrong template leaves no stray object in the scene.
        if (stickman == nullptr) {
            Log::Error(gameObject().Path() +
                       ": HouseManager: the guest template has no Stickman on its root");
            scene().Destroy(clone);
            co_return;
        }
        if (isStart) {
            // Moving off against an axis while looking at the place leaves the guest facing along
            // that axis: the first two look along +x, the rest along +z.
            const Vector3 off =
                i < 2 ? at - Vector3(kStartNudge, 0.0f, 0.0f) : at - Vector3(0.0f, 0.0f, kStartNudge);
            tween::Move(clone.transform(), off, kStartNudgeSeconds);
            tween::LookAt(clone.transform(), at, kStartNudgeSeconds);
        }
        // Queued before the signal goes out, so a listener that looks at the queue already finds
        // the guest in it.
        _stickmansQueue.emplace_back(stickman);
        _signalBus->Fire(QueueStartSignal{
            {Ref<StickmanQueuePoint>(_queuePoints[index])}, {Ref<Stickman>(stickman)}, isStart});
        co_await Delay(spawnRate);
    }
}

// Sends one guest off and returns true, or returns false and changes no seat or count when no seat
// or no guest is available. Door uses the result to decide whether to play its greeting.
bool HouseManager::QueueGo() {
    // Guests destroyed while queued (never in play) leave no hole at the head.
    while (!_stickmansQueue.empty() && !_stickmansQueue.front()) _stickmansQueue.pop_front();
    if (_availableSeats.empty() || _stickmansQueue.empty())
        return false;
    // AddAvailableSeats appends, so the front seat is the one listed longest and freed seats wait
    // their turn behind it.
    Ref<Seat> seat = _availableSeats.front();
    _stickCount += 1;
    Ref<Stickman> stickman = _stickmansQueue.front();
    _stickmansQueue.pop_front();

    // Only the first guest sent off during the tutorial is followed; the exit door compares
    // leaving guests with it.
    if (!_tutorial2 && _tutorialManager->IsTutorial()) {
        _tutorialManager->CurrentStickman = stickman;
        _tutorial2 = true;
    }

    // Guests 5, 10, 15 and so on get this chance. If the station has no room at guest 5, that
    // guest goes straight to its seat and the next chance is guest 10.
    if (_stickCount % kCapStationTurn == 0 && IsCapStationFree()) {
        _queueCollector->AddStickmanToQueue(*seat, *stickman);
        // The seat is reserved for the guest while it queues for a cap. `seat` is a copy, so
        // erasing the list entry leaves it valid.
        std::erase(_availableSeats, seat);
        MarkDoorStickman(*stickman);
        // The replacement comes without the initial delay here, while the direct way to a seat
        // below waits 2 s for it.
        SpawnNewStickmans(1, 0, kSpawnRate, false);
        _signalBus->Fire(CurrentPeopleUpdateSignal{static_cast<int32_t>(_availableSeats.size())});
        MoveRemainingStickmans();
        return true;
    }

    StickmanGoSignal go;
    go.IsGarbage = seat->IsGarbage;
    // A seat with garbage cannot be the goal yet, so the guest is sent to the seat's waiting
    // position instead.
    go.Goal = seat->IsGarbage ? Ref<Transform>(seat->StickWaitPos()) : Ref<Transform>(&seat->transform());
    go.Stickman = stickman;
    go.Seat = seat;
    go.IsCapQueueEnd = false;
    _signalBus->Fire(go);
    std::erase(_availableSeats, seat);
    MarkDoorStickman(*stickman);
    MoveRemainingStickmans();
    _signalBus->Fire(CurrentPeopleUpdateSignal{static_cast<int32_t>(_availableSeats.size())});
    SpawnNewStickmans(1, kSeatRefillDelay, kSpawnRate, false);
    return true;
}

// The extra 1 keeps one place spare: with 5 places a guest is accepted while 3 are queued (4 < 5)
// but not while 4 are (5 < 5). Without a station, or before it is built, the answer is false.
bool HouseManager::IsCapStationFree() const {
    const QueueCollector* station = _queueCollector.Get();
    return station != nullptr && station->IsBuilded() &&
           station->StickmansQueue().size() + 1 < station->QueuePoints().size();
}

// At most the guest sent off last keeps the flag, because Door starts closing when a flagged guest
// leaves its volume. The previous guest may have been destroyed by now, hence the test.
void HouseManager::MarkDoorStickman(Stickman& stickman) {
    if (_prevStick)
        _prevStick->isDoorStickman = false;
    stickman.isDoorStickman = true;
    _prevStick = stickman;
}

// Both callers have popped the head by this point, so the queue already shows the new order when
// the signal goes out.
void HouseManager::MoveRemainingStickmans() {
    _signalBus->Fire(QueueNextSignal{});
}

// ---- seats and construction sites ----

void HouseManager::LockPlacementsOnStart() {
    // Each room is handled on its own: its first unbuilt placement shows a construction site, and
    // later unbuilt ones show neither site nor looks. For built, unbuilt, unbuilt, only the second
    // has a site. Built placements are left as they are.
    for (const std::vector<Ref<Collector>>* room : {&room1Collectors, &room3Collectors, &room4Collectors}) {
        int unbuilt = 0;
        for (const Ref<Collector>& collector : *room) {
            if (!collector || collector->IsBuilded())
                continue;
            SetActive(collector->Builder(), unbuilt == 0);
            SetActive(collector->View(), false);
            unbuilt += 1;
        }
    }
    AddMaxSeats();
    AddAvailableSeats();
    // Uses the same test as the loop above, so each cursor names the placement whose site was just
    // shown. A fully built room yields an empty reference, which OpenNext takes as the end.
    const auto firstUnbuilt = [](const std::vector<Ref<Collector>>& room) {
        for (const Ref<Collector>& collector : room) {
            if (collector && !collector->IsBuilded())
                return collector;
        }
        return Ref<Collector>();
    };
    _lastOpenedCollector = firstUnbuilt(room1Collectors);
    _lastOpenedCollector3 = firstUnbuilt(room3Collectors);
    _lastOpenedCollector4 = firstUnbuilt(room4Collectors);
}

// Rebuilt from scratch on each call and counts occupied seats too, as it stands for the capacity
// of all built placements.
void HouseManager::AddMaxSeats() {
    _maxSeats.clear();
    for (const Ref<Collector>& collector : collectors) {
        if (!collector || !collector->IsBuilded())
            continue;
        for (const Ref<Seat>& seat : collector->Seats()) {
            if (seat)
                _maxSeats.push_back(seat);
        }
    }
    _signalBus->Fire(MaxPeopleUpdateSignal{static_cast<int32_t>(_maxSeats.size())});
}

// Only adds to the list, so seats already waiting keep their turn. Filled and already listed seats
// are skipped, which is why it can be called repeatedly without duplicates.
void HouseManager::AddAvailableSeats() {
    for (const Ref<Collector>& collector : collectors) {
        if (!collector || !collector->IsBuilded())
            continue;
        for (const Ref<Seat>& seat : collector->Seats()) {
            if (seat && !seat->IsFilled() && !Contains(_availableSeats, seat.Get()))
                _availableSeats.push_back(seat);
        }
    }
    _signalBus->Fire(CurrentPeopleUpdateSignal{static_cast<int32_t>(_availableSeats.size())});
}

void HouseManager::OnUnlockNewCollector(const UnlockNewCollectorSignal& signal) {
    OpenNextSite(signal.Collector);
}

// Moves the cursor of the room the placement belongs to and shows the next site there. `built` is
// held by value because the routine may outlast the signal that started it. The early returns lose
// no seats, since OpenNext has refreshed both lists by then.
Routine HouseManager::OpenNextSite(Ref<Collector> built) {
    Collector* placement = built.Get();
    if (Contains(room1Collectors, placement)) {
        if (!OpenNext(room1Collectors, _lastOpenedCollector))
            co_return;
        // A copy, because another build during the wait below may move the cursor on, and this
        // routine must still show its own site.
        Ref<Collector> next = _lastOpenedCollector;
        if (_tutorialManager->IsTutorial()) {
            // The main room's next site waits until the tutorial has shown the door.
            TutorialManager* tutorial = _tutorialManager;
            co_await WaitUntil([tutorial] { return tutorial->Doortutor(); });
        }
        if (next)
            SetActive(next->Builder(), true);
    }
    if (Contains(room3Collectors, placement)) {
        if (!OpenNext(room3Collectors, _lastOpenedCollector3))
            co_return;
        SetActive(_lastOpenedCollector3->Builder(), true);
    }
    if (Contains(room4Collectors, placement)) {
        if (!OpenNext(room4Collectors, _lastOpenedCollector4))
            co_return;
        SetActive(_lastOpenedCollector4->Builder(), true);
    }
    AddMaxSeats();
    AddAvailableSeats();
}

// Refreshes the seats before anything else, so the last placement of a room still adds its seats
// although nothing follows it. The step is taken from the cursor, not from the placement just
// built: in a room A, B, C a cursor on B moves to C, and one on C returns false.
bool HouseManager::OpenNext(const std::vector<Ref<Collector>>& room, Ref<Collector>& lastOpened) {
    AddMaxSeats();
    AddAvailableSeats();
    // No site left open (every placement of the room was built at start): nothing follows.
    const auto at = lastOpened ? std::find(room.begin(), room.end(), lastOpened) : room.end();
    if (at == room.end() || at + 1 == room.end())
        return false;
    lastOpened = *(at + 1);
    // An empty entry in the room list gives false, so callers can use the cursor without a test
    // after true.
    return static_cast<bool>(lastOpened);
}

void HouseManager::OnStickmanExit(const StickmanExitSignal&) {
    AddAvailableSeatsLater();
}

// AddAvailableSeats passes over filled seats, so the seat has to be released within this wait to
// be listed by this call.
Routine HouseManager::AddAvailableSeatsLater() {
    co_await Delay(kSeatRelistDelay);
    AddAvailableSeats();
}

// ---- money ----

void HouseManager::CreateResource(int32_t money) {
    LayOut(money, _resourseSpawnPositions);
    PlayOverPile(layOutFx, _resourseSpawnPositions);
}

// Lays money on the second set of slots, but in the same _resources list as the main pile, so a
// collection takes both.
void HouseManager::CreateTutorResource(int32_t money) {
    LayOut(money, _resourseSpawnPositions2);
    PlayOverPile(layOutFx, _resourseSpawnPositions2);
}

// Moves the one effect object to the middle of the slots before playing it, so the same effect can
// serve either pile.
void HouseManager::PlayOverPile(const Ref<ParticleEffect>& effect, const std::vector<Ref<Transform>>& slots) {
    if (!effect || slots.empty())
        return;
    Vector3 centre(0.0f);
    for (const Ref<Transform>& slot : slots) {
        if (slot)
            centre += slot->position();
    }
    centre /= static_cast<float>(slots.size());
    effect->transform().SetPosition(centre + Vector3(0.0f, kPileEffectHeight, 0.0f));
    effect->Play();
}

// Lays whole items only; an amount left over that is smaller than kMoneyPerItem is not laid out.
void HouseManager::LayOut(int32_t money, const std::vector<Ref<Transform>>& slots) {
    if (slots.size() < kPileSlots)
        return;  // reported on wake
    for (int32_t i = 0; i < money / kMoneyPerItem; ++i) {
        // The number already lying decides the place, so new money continues the pile. Items 0 to
        // kPileSlots - 1 form the bottom layer, and item kPileSlots goes back to the first slot,
        // one layer height up.
        const size_t n = _resources.size();
        const Ref<Transform>& place = slots[n % kPileSlots];
        if (!place)
            return;
        const Vector3 slot = place->position();
        const Vector3 at(slot.x, slot.y + kPileLayerHeight * static_cast<float>(n / kPileSlots), slot.z);
        Resource& item = Resource::Create(*_diContainer, scene(), moneyPrefab, &transform(), at, false);
        _resources.emplace_back(item);
    }
    StorePile();
}

// Keeps the number of items, not the money. It is called after laying out and after collecting, so
// the store follows the list.
void HouseManager::StorePile() {
    // Nothing of a tutorial run is kept.
    if (_tutorialManager->IsTutorial())
        return;
    _store->SetInt(_pileKey, static_cast<int32_t>(_resources.size()));
}

void HouseManager::RestorePile() {
    const int32_t kept = _store->GetInt(_pileKey, 0);
    // Rejects a damaged value before it can fill the scene with items or overflow the
    // multiplication below.
    if (kept < 0 || kept > kMaxKeptItems) {
        Log::Error(gameObject().Path() + ": HouseManager: the store keeps " + std::to_string(kept) +
                   " uncollected banknotes under \"" + _pileKey + "\" (expected 0 to " +
                   std::to_string(kMaxKeptItems) + "); none are laid out");
        return;
    }
    // LayOut divides by kMoneyPerItem again, so exactly `kept` items are asked for. Calling it
    // directly leaves out the effect that plays when a guest pays.
    LayOut(kept * kMoneyPerItem, _resourseSpawnPositions);
}

Routine HouseManager::CollectResources() {
    return Collect({.tutorial = false, .maxJumpPower = 6.0f});
}

Routine HouseManager::CollectTutorResources() {
    return Collect({.tutorial = true, .maxJumpPower = 4.0f});
}

// Pays for the whole pile first and shows the flight afterwards. It differs for the tutorial only
// in signals, haptics, the place of the effect and the jump height passed in by the two callers.
Routine HouseManager::Collect(Collection collection) {
    if (_resources.empty())
        co_return;
    // Taken before the list is cleared and paid in one sum, so items lost during their flight do
    // not reduce the earnings.
    const int32_t earned = kMoneyPerItem * static_cast<int32_t>(_resources.size());
    if (collection.tutorial) {
        _signalBus->Fire(StartTutorialSignal{});
        _signalBus->Fire(EarnMoneySignal{earned});
        if (MoneyTakeSound)
            MoneyTakeSound->Play();
    } else {
        Haptics::MediumImpact();
        if (MoneyTakeSound)
            MoneyTakeSound->Play();
        _signalBus->Fire(EarnMoneySignal{earned});
    }
    PlayOverPile(collectFx, collection.tutorial ? _resourseSpawnPositions2 : _resourseSpawnPositions);
    // Piles laid out from now on belong to a later collection.
    std::vector<Ref<Resource>> items(_resources.rbegin(), _resources.rend());
    // `items` runs from the newest to the oldest, so the top of the pile rises first. Clearing
    // before the first delay means a second call meanwhile finds nothing and the same items are
    // not paid twice.
    _resources.clear();
    // Stores the empty pile straight away; otherwise leaving the game during the flight would
    // bring back money that has already been paid.
    StorePile();

    for (const Ref<Resource>& item : items) {
        if (item) {
            Transform& rising = item->transform();
            const float maxJumpPower = collection.maxJumpPower;
            tween::MoveY(rising, rising.localPosition().y + kRiseHeight, kRiseSeconds)
                // The item lies below this object, so the tween ends with it and `this` outlives it.
                .OnComplete([this, item, maxJumpPower] {
                    // The item may have been destroyed while rising, so it is tested again before
                    // it flies.
                    if (item)
                        Fly(*item, maxJumpPower);
                });
            // Random angles make the items tumble differently instead of turning as one block.
            const Vector3 turn(RandomRange(-90.0f, 90.0f), static_cast<float>(RandomRange(-120, 120)),
                               RandomRange(-120.0f, 120.0f));
            tween::RotateLocalBy(rising, turn, kRiseSeconds);
        }
        // Staggers the start of the items, so the pile peels off instead of rising all at once.
        co_await Delay(kItemStartSpacingMs);
    }
    // Announced once, at the first ordinary collection made while the tutorial still runs;
    // collecting the tutorial pile does not count.
    if (!collection.tutorial && !_tutorial && _tutorialManager->IsTutorial()) {
        _tutorial = true;
        _signalBus->Fire(MoneyTutorialSignal{});
    }
    // The last item spends the first second rising, which leaves about 4 s for its flight before
    // the objects are destroyed.
    co_await Delay(kCleanUpDelayMs);
    for (const Ref<GameObject>& spent : tempL) {
        if (spent)
            scene().Destroy(*spent);
    }
    tempL.clear();
}

// Hands over tempL along with the counter and camera, so that Collect can destroy the spent
// objects listed there after its final delay.
void HouseManager::Fly(Resource& item, float maxJumpPower) {
    FlyToMoneyCounter(
        {scene(), _diContainer, _camera.Get(), _moneyCounter.Get(), sprite, maxJumpPower, tempL}, item);
}

// stickmanQueueCount is checked here only for being negative; its upper limit depends on the
// places found in the scene, so Awake applies it. The lists are shown by their sizes.
SOIREE_AUTHORED(HouseManager, Field("collectors", &HouseManager::collectors),
                Field("room1Collectors", &HouseManager::room1Collectors),
                Field("room3Collectors", &HouseManager::room3Collectors),
                Field("room4Collectors", &HouseManager::room4Collectors),
                Field("startPointStick", &HouseManager::startPointStick),
                Field("startPointStick2", &HouseManager::startPointStick2),
                Field("stickmanQueueCount", &HouseManager::stickmanQueueCount, NotNegative),
                Field("seatsForGarbage", &HouseManager::seatsForGarbage, NotNegative),
                Field("moneyPrefab", &HouseManager::moneyPrefab), Field("sprite", &HouseManager::sprite),
                Field("MoneyTakeSound", &HouseManager::MoneyTakeSound),
                Field("layOutFx", &HouseManager::layOutFx), Field("collectFx", &HouseManager::collectFx),
                Shown(
                    "MaxSeats", +[](const HouseManager& h) { return AuthoredJson(h.MaxSeats().size()); }),
                Shown(
                    "AvailableSeats",
                    +[](const HouseManager& h) { return AuthoredJson(h.AvailableSeats().size()); }),
                Shown(
                    "Queue", +[](const HouseManager& h) { return AuthoredJson(h.StickmansQueue().size()); }),
                Shown(
                    "Resources", +[](const HouseManager& h) { return AuthoredJson(h.Resources().size()); }),
                Shown("stickCount", &HouseManager::StickCount))

}  // namespace soiree

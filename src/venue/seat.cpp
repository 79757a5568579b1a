/*
 * Runs one seat's cycle: a guest is assigned, gets a drink, cheers, leaves, and may leave garbage
 * behind. Assignment comes through StickmanGoSignal or On2ndQueue; CollectResource then starts two
 * timed routines, one moving the drink into the guest's hand and one timing the cheer and the
 * departure. They share _isStickmanChealed, which blocks a second serving until the cheer ends.
 * Dropped garbage is remembered by reference, so that only the signal for that very object clears
 * the seat.
 */
#include "venue/seat.h"

#include <algorithm>
#include <cmath>

#include "frame/signals.h"
#include "platform/authored_json.h"
#include "platform/random.h"
#include "production/resource.h"
#include "production/resource_position.h"
#include "tutorial/tutorial_manager.h"
#include "venue/collector.h"
#include "venue/house_manager.h"
#include "venue/seat_rotate_point.h"
#include "venue/seat_stickman_collider.h"
#include "venue/stickman.h"
#include "venue/stickman_markers.h"

namespace soiree {
namespace {

// The drink reaches the guest's hand this long after serving starts, and shows 50 ms later.
constexpr int kHandOverDelayMs = 1200;
constexpr int kShowInHandDelayMs = 50;
// The cheer starts this long after serving starts.
constexpr int kCheerDelayMs = 1200;
// Garbage counts as lying here this long after it is dropped.
constexpr int kGarbageSettleMs = 200;
constexpr float kMaxGarbageTurn = 180.0f;

}  // namespace

void Seat::Construct(SignalBus& signalBus, Container& container) {
    _signalBus = &signalBus;
    _container = &container;
}

// Every lookup may come back empty, so the users of these references test them first. Without a
// signal bus the seat subscribes to nothing.
void Seat::Awake() {
    _collector = gameObject().GetComponentInParent<Collector>(true);
    _stickmanExit = scene().FindObjectOfType<StickmanExit>(true);
    _houseManager = scene().FindObjectOfType<HouseManager>(true);
    _seatStickmanCollider = gameObject().GetComponentInChildren<SeatStickmanCollider>(true);
    _tutorialManager = scene().FindObjectOfType<TutorialManager>(true);
    _seatRotatePoint = gameObject().GetComponentInChildren<SeatRotatePoint>(true);
    if (_signalBus == nullptr)
        return;
    _signalBus->Subscribe<StickmanGoSignal>(*this, &Seat::OnStickmanGo);
    _signalBus->Subscribe<ClearGarbageOnSeatSignal>(*this, &Seat::OnClearGarbageOnSeat);
}

JumpPoint* Seat::GetJumpPoint() const {
    return jumpPoint ? jumpPoint->GetComponent<JumpPoint>() : nullptr;
}

void Seat::On2ndQueue(Stickman& stickman) {
    _stickman = stickman;
    _isFilled = true;
}

// Each subscribed seat receives this signal, so a seat ignores those addressed to another one.
void Seat::OnStickmanGo(const StickmanGoSignal& signal) {
    if (signal.Seat != this)
        return;
    _isFilled = true;
    _stickman = signal.Stickman;
}

// Serves only an assigned guest who is already inside the seat's collider, since _isFilled is set
// while the guest may still be walking here. The drink is taken from the back of the placement's
// list; with none there, nothing changes and the call can be repeated.
void Seat::CollectResource() {
    if (!_isFilled || _isStickmanChealed || !_stickman || !_collector || !_seatStickmanCollider)
        return;
    const auto& seated = _seatStickmanCollider->StickmansCollided();
    if (std::find(seated.begin(), seated.end(), _stickman) == seated.end())
        return;
    auto& drinks = _collector->ResourcesForStickmans;
    if (drinks.empty())
        return;
    const Ref<Resource> drink = drinks.back();
    OnStickmanCheal();
    TakeResources(drink, _stickman);
}

// The drink leaves the placement's list and its slot is freed before the first wait, so no other
// seat can pick it meanwhile. Both references are taken by value because the routine outlives the
// call that started it.
Routine Seat::TakeResources(Ref<Resource> drink, Ref<Stickman> guest) {
    _isStickmanChealed = true;
    if (_collector)
        std::erase(_collector->ResourcesForStickmans, drink);
    if (drink && drink->ResourcePosition)
        drink->ResourcePosition->Fill(false);

    co_await Delay(kHandOverDelayMs);
    // The drink may have been destroyed during the wait, so it is tested again here and after the
    // second delay.
    if (!drink)
        co_return;
    GameObject* hand = guest ? guest->Hand() : nullptr;
    if (hand == nullptr) {
        // The guest left before the drink reached it: nobody holds the drink any more.
        scene().Destroy(drink->gameObject());
        co_return;
    }
    // Hidden while it is moved to the hand's origin, then shown again after the short delay.
    drink->gameObject().SetActive(false);
    Transform& held = drink->transform();
    held.SetParent(&hand->transform(), false);
    held.SetLocalPosition(Vector3(0.0f));
    held.SetLocalRotation(math::Identity());

    co_await Delay(kShowInHandDelayMs);
    if (drink)
        drink->gameObject().SetActive(true);
}

// The placement's time is in seconds and is cut to whole milliseconds: 2.5 becomes 2500, so the
// seat is released 1200 + 2500 = 3700 ms after serving starts. The time is read before the first
// wait, and the signal carries the same value.
Routine Seat::OnStickmanCheal() {
    const float seconds = _collector ? _collector->StickmanChealTime() : 0.0f;
    const auto chealTime = static_cast<int32_t>(seconds * 1000.0f);

    co_await Delay(kCheerDelayMs);
    _signalBus->Fire(StickmanChealSignal{_stickman, this, chealTime});

    co_await Delay(chealTime);
    // Both flags are cleared before the exit signal is fired, so its handlers already find the
    // seat free.
    _isStickmanChealed = false;
    _isFilled = false;
    if (DrawsGarbage())
        DropGarbage();

    // Pool guests leave by way of the jump point, all others head for the exit. The goal stays
    // empty when the needed point is absent, and the signal is fired all the same.
    Ref<Transform> goal;
    if (_placementType == PlacementType::Pool) {
        if (jumpPoint)
            goal = jumpPoint->transform();
    } else if (_stickmanExit) {
        goal = _stickmanExit->transform();
    }
    _signalBus->Fire(StickmanExitSignal{goal, _stickman, this});
    _stickman.Reset();
}

// The built-seat count must exceed the threshold: with 12 set, 12 seats give no garbage and 13
// allow a draw. Pool seats are excluded, and the draw succeeds on the single value 1.
bool Seat::DrawsGarbage() const {
    if (!_houseManager || !_collector)
        return false;
    const auto builtSeats = static_cast<int32_t>(_houseManager->MaxSeats().size());
    if (builtSeats <= _houseManager->SeatsForGarbage() || _placementType == PlacementType::Pool)
        return false;
    return RandomRange(0, _collector->GarbageDropChange()) == 1;
}

// The clone is remembered at once, while IsGarbage turns true only after the settling delay.
Routine Seat::DropGarbage() {
    if (!garbagePos || _container == nullptr)
        co_return;
    const Quaternion turn = math::Euler({0.0f, RandomRange(0.0f, kMaxGarbageTurn), 0.0f});
    GameObject& clone = _container->Instantiate(scene(), garbage, garbagePos->position(), turn, nullptr);
    _garbage = clone;
    if (_tutorialManager && _tutorialManager->IsTutorialGarbage())
        _tutorialManager->GarbageCleanTutorial(clone);

    co_await Delay(kGarbageSettleMs);
    IsGarbage = true;
}

// Testing _garbage first keeps a seat without garbage from matching a signal whose reference is
// empty too. A guest already assigned here is sent again once the garbage is cleared; this seat's
// own OnStickmanGo receives that signal as well and stores the same guest.
void Seat::OnClearGarbageOnSeat(const ClearGarbageOnSeatSignal& signal) {
    if (!_garbage || signal.Garbage != _garbage)
        return;
    IsFilledByCleaner = false;
    IsGarbage = false;
    if (_stickman)
        _signalBus->Fire(StickmanGoSignal{transform(), _stickman, this, false, false});
}

namespace {

// Shows the guest as a reference to its game object, or as a null reference while the seat has
// none.
AuthoredJson ShowStickman(const Seat& seat) {
    AuthoredJson shown;
    authored::ShowReference(seat.GetStickman() ? &seat.GetStickman()->gameObject() : nullptr, shown);
    return shown;
}

// Pairs each placement type with its authored name; a new enum value needs an entry here to be
// chosen by name.
constexpr authored::ChoiceName<PlacementType> kPlacementTypeNames[] = {{"None", PlacementType::None},
                                                                       {"Sofa", PlacementType::Sofa},
                                                                       {"BeerPong", PlacementType::BeerPong},
                                                                       {"Pool", PlacementType::Pool}};

}  // namespace

SOIREE_AUTHORED(Seat, Choice("_placementType", &Seat::_placementType, kPlacementTypeNames),
                Field("jumpPoint", &Seat::jumpPoint), Field("garbage", &Seat::garbage),
                Field("garbagePos", &Seat::garbagePos), Field("stickWaitPos", &Seat::stickWaitPos),
                Shown("IsFilled", &Seat::IsFilled), Shown("IsStickmanChealed", &Seat::IsStickmanChealed),
                Shown("IsGarbage", &Seat::IsGarbage), Shown("IsFilledByCleaner", &Seat::IsFilledByCleaner),
                Shown("Stickman", &ShowStickman))

}  // namespace soiree

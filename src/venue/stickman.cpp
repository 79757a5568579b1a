/*
 * Runs one guest's visit as reactions to bus signals, with coroutines for the steps that take
 * time. While the guest queues, the fixed update steers it to the place at its queue index; a go
 * order clears the queue state and stores the seat that the jump, sit and cheer steps read later.
 * The agent is switched off whenever the guest stands, sits or is moved by a tween, and a later
 * step has to switch it on again. Construct must come before Awake, which subscribes only if the
 * bus is set.
 */
#include "venue/stickman.h"

#include <algorithm>
#include <cmath>

#include "cap_station/cap.h"
#include "cap_station/queue_collector.h"
#include "frame/signals.h"
#include "frame/upgrade_configs.h"
#include "platform/authored_json.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "presentation/stickman_animation_controller.h"
#include "presentation/stickman_hand.h"
#include "presentation/stickman_head.h"
#include "production/resource.h"
#include "venue/house_manager.h"
#include "venue/seat.h"
#include "venue/stickman_markers.h"
#include "venue/stickman_progress_bar.h"

namespace soiree {
namespace {

// Queue moves wait this long before the guest walks on.
constexpr int kQueueMoveDelayMs = 50;
// A jump: the agent is off from the start; the figure hops over the table top's height and lands
// at the landing point's height (agents keep the height the game gives them).
constexpr int kJumpStartDelayMs = 20;
// The last tween of the jump ends at 0.85 + 0.3 = 1.15 seconds, so this wait outlasts it by 50 ms
// before the agent takes over.
constexpr int kJumpDurationMs = 1200;
constexpr float kTableTopHeight = 0.87f;
// Sitting down: sofa guests wait for the turn, everyone learns the payment later.
constexpr float kSeatTurnSeconds = 0.3f;
constexpr int kSofaSitDelayMs = 300;
constexpr int kPaymentDelayMs = 1500;
// Standing up after sitting (sofa, pool) or after standing at a table (the others).
constexpr int kStandUpFromSeatMs = 1200;
constexpr int kStandUpFromStayMs = 300;
// A sofa guest leans back this far while it cheers.
constexpr float kCheerLean = 0.2f;
// The drink in hand empties this long after the cheer starts.
constexpr int kDrinkEmptiesMs = 3000;
// Guests walking to a seat whose goal has this many children walk to its first child.
constexpr int kGoalChildrenForFirstChild = 3;

Vector3 PositionOf(const Ref<Transform>& target) {
    return target ? target->position() : Vector3(0.0f);
}

}  // namespace

void Stickman::Construct(SignalBus& signalBus, const UpgradeConfigs& upgradeConfigs) {
    _signalBus = &signalBus;
    _upgradeConfigs = &upgradeConfigs;
}

void Stickman::Awake() {
    _exitPoint3 = scene().FindObjectOfType<StickmanExit4>(true);
    _houseManager = scene().FindObjectOfType<HouseManager>(true);
    // The main queue's places are taken once, on wake, while the cap station's places are looked
    // up afresh through CapQueuePoints.
    if (_houseManager)
        _queuePoints = _houseManager->QueuePoints();
    _queueCollector = scene().FindObjectOfType<QueueCollector>(true);
    _animationController = gameObject().GetComponent<StickmanAnimationController>();
    _agent = gameObject().GetComponent<NavAgent>();

    _stickmanProgressBar = gameObject().GetComponentInChildren<StickmanProgressBar>(true);
    // The bar stays hidden until Cheer shows it.
    if (_stickmanProgressBar)
        _stickmanProgressBar->gameObject().SetActive(false);

    if (!stickViews.empty()) {
        // The result indexes stickViews without a further check, which relies on the upper bound
        // being left out: three views give 0, 1 or 2.
        const auto shown = static_cast<size_t>(RandomRange(0, static_cast<int32_t>(stickViews.size())));
        for (size_t index = 0; index < stickViews.size(); ++index) {
            if (stickViews[index])
                stickViews[index]->SetActive(index == shown);
        }
        // Hand and head come from the view that is shown, so they belong to the visible figure and
        // not to a hidden one.
        if (GameObject* view = stickViews[shown].Get()) {
            if (auto* hand = view->GetComponentInChildren<StickmanHand>(true))
                _hand = hand->gameObject();
            if (auto* head = view->GetComponentInChildren<StickmanHead>(true))
                _head = head->gameObject();
        }
    }
    Subscribe();
}

void Stickman::Subscribe() {
    // The flag keeps a repeated call from registering the handlers twice. Without a bus nothing is
    // marked, so a later call can still subscribe.
    if (_signalBus == nullptr || _subscribed)
        return;
    _subscribed = true;
    _signalBus->Subscribe<QueueNextSignal>(*this, &Stickman::OnQueueNext);
    _signalBus->Subscribe<QueueStartSignal>(*this, &Stickman::OnQueueStart);
    _signalBus->Subscribe<StickmanGoSignal>(*this, &Stickman::OnStickmanGo);
    _signalBus->Subscribe<StickmanSeatSignal>(*this, &Stickman::OnStickmanSeat);
    _signalBus->Subscribe<StickmanExitSignal>(*this, &Stickman::OnStickmanExit);
    _signalBus->Subscribe<StickmanChealSignal>(*this, &Stickman::OnStickmanCheal);
    _signalBus->Subscribe<CapQueueNextSignal>(*this, &Stickman::OnCapQueueNext);
    _signalBus->Subscribe<CapQueueStartSignal>(*this, &Stickman::OnCapQueueStart);
}

// Mirrors Subscribe entry by entry. A signal added there must be added here too, or its handler
// stays registered after DestroyVoid.
void Stickman::Unsubscribe() {
    if (_signalBus == nullptr || !_subscribed)
        return;
    _subscribed = false;
    _signalBus->Unsubscribe<QueueNextSignal>(*this, &Stickman::OnQueueNext);
    _signalBus->Unsubscribe<QueueStartSignal>(*this, &Stickman::OnQueueStart);
    _signalBus->Unsubscribe<StickmanGoSignal>(*this, &Stickman::OnStickmanGo);
    _signalBus->Unsubscribe<StickmanSeatSignal>(*this, &Stickman::OnStickmanSeat);
    _signalBus->Unsubscribe<StickmanExitSignal>(*this, &Stickman::OnStickmanExit);
    _signalBus->Unsubscribe<StickmanChealSignal>(*this, &Stickman::OnStickmanCheal);
    _signalBus->Unsubscribe<CapQueueNextSignal>(*this, &Stickman::OnCapQueueNext);
    _signalBus->Unsubscribe<CapQueueStartSignal>(*this, &Stickman::OnCapQueueStart);
}

const std::vector<Ref<StickmanQueuePoint>>& Stickman::CapQueuePoints() const {
    // The function returns a reference, so the empty list has to outlive the call; a local vector
    // would dangle.
    static const std::vector<Ref<StickmanQueuePoint>> kNoPlaces;
    return _queueCollector ? _queueCollector->QueuePoints() : kNoPlaces;
}

PlacementType Stickman::SeatType() const {
    return _seat ? _seat->GetPlacementType() : PlacementType::None;
}

void Stickman::FixedUpdate() {
    if (!_agent)
        return;
    const bool agentOn = _agent->enabled();
    // The destination is set again on each fixed step, so lowering _queueIndex is enough to
    // redirect a walking guest. Once Arrive has switched the agent off, the guest stands until a
    // queue move switches it on.
    if (_isQueue && _queueIndex >= 0 && agentOn) {
        if (static_cast<size_t>(_queueIndex) < _queuePoints.size() && _queuePoints[_queueIndex]) {
            _agent->SetDestination(_queuePoints[_queueIndex]->transform().position());
        }
    } else if (_isQueueCap && _queueIndex >= 0 && agentOn) {
        const auto& places = CapQueuePoints();
        if (static_cast<size_t>(_queueIndex) < places.size() && places[_queueIndex]) {
            _agent->SetDestination(places[_queueIndex]->transform().position());
        }
    } else if (!_isQueue && agentOn && _animationController) {
        if (SeatType() == PlacementType::Pool) {
            _animationController->SetWalk2();
        } else {
            _animationController->SetWalk();
        }
    }
}

void Stickman::OnTriggerEnter(Collider& other) {
    StickmanQueuePoint* place = other.gameObject().GetComponent<StickmanQueuePoint>();
    if (place == nullptr)
        return;
    // One index serves both queues, and the touched place must be the very one at that index. A
    // guest bound for place 2 therefore walks through places 4 and 3 without stopping.
    const int32_t k = _queueIndex;
    if (k < 0 || static_cast<size_t>(k) >= _queuePoints.size())
        return;
    if (_queuePoints[k] == place) {
        _stickmanQueuePoint = place;
        Arrive(*place);
    }
    const auto& capPlaces = CapQueuePoints();
    if (static_cast<size_t>(k) < capPlaces.size() && capPlaces[k] == place)
        Arrive(*place);
}

void Stickman::Arrive(StickmanQueuePoint& place) {
    if (_queueIndex < 0)
        return;
    // Set only at places outside the main queue, and no method here sets it back.
    if (!place.IsMainQueue())
        _isAchieveQueuePoint = true;
    // With the agent off, FixedUpdate stops steering and no longer sets the walk animation over
    // the idle one.
    if (_agent)
        _agent->SetEnabled(false);
    if (_animationController)
        _animationController->SetIdle(true);
}

void Stickman::OnQueueStart(const QueueStartSignal& signal) {
    const auto& guests = signal.Stickman;
    // The signal goes to all subscribed guests and carries a list, so a guest that is not on it
    // ignores the order.
    if (std::find(guests.begin(), guests.end(), Ref<Stickman>(this)) == guests.end())
        return;
    if (signal.StickmanQueuePoint.empty() || !signal.StickmanQueuePoint.front())
        return;
    StickmanQueuePoint* place = signal.StickmanQueuePoint.front().Get();
    const auto found = std::find(_queuePoints.begin(), _queuePoints.end(), Ref<StickmanQueuePoint>(place));
    // The guest's index is the place's position in the main queue, so the sixth place gives 5. A
    // place that is not in the queue gives -1, and FixedUpdate then leaves the destination set
    // below alone.
    _queueIndex = found == _queuePoints.end() ? -1 : static_cast<int32_t>(found - _queuePoints.begin());
    if (_agent) {
        _agent->SetEnabled(true);
        _agent->SetDestination(place->transform().position());
    }
    if (_animationController) {
        _animationController->SetWalk();
        _animationController->SetIdle(false);
    }
}

void Stickman::OnQueueNext(const QueueNextSignal&) {
    // Index 0 is the head of the queue, which has no place ahead to move to, and -1 means the
    // guest holds no place.
    if (_isQueueCap || !_isQueue || _queueIndex <= 0)
        return;
    MoveUpQueue();
}

Routine Stickman::MoveUpQueue() {
    // The index drops before the wait, so a second signal within the delay counts as its own step.
    // The agent comes on afterwards, and the next fixed step steers it to the new place.
    _queueIndex -= 1;
    if (_animationController)
        _animationController->SetWalk();
    co_await Delay(kQueueMoveDelayMs);
    if (_agent)
        _agent->SetEnabled(true);
    if (_animationController)
        _animationController->SetIdle(false);
}

void Stickman::OnCapQueueStart(const CapQueueStartSignal& signal) {
    if (signal.Stickman != this)
        return;
    // Both flags change together: from here on OnQueueNext ignores this guest and OnCapQueueNext
    // moves it. No destination is set, since FixedUpdate takes it from the new index.
    _isQueue = false;
    _isQueueCap = true;
    _queueIndex = signal.Index;
    if (_animationController) {
        _animationController->SetWalk();
        _animationController->SetIdle(false);
    }
    if (_agent)
        _agent->SetEnabled(true);
}

void Stickman::OnCapQueueNext(const CapQueueNextSignal&) {
    if (_queueIndex == 0 || !_isQueueCap)
        return;
    MoveUpCapQueue();
}

Routine Stickman::MoveUpCapQueue() {
    // As in MoveUpQueue the index drops first, but here the idle pose ends at once instead of
    // after the delay.
    _queueIndex -= 1;
    if (_animationController) {
        _animationController->SetWalk();
        _animationController->SetIdle(false);
    }
    co_await Delay(kQueueMoveDelayMs);
    if (_agent)
        _agent->SetEnabled(true);
}

void Stickman::OnStickmanGo(const StickmanGoSignal& signal) {
    if (signal.Stickman != this)
        return;
    // A guest in the cap queue obeys only a go order marked as the end of that queue; other orders
    // leave its place and seat untouched.
    if (_isQueueCap && !signal.IsCapQueueEnd)
        return;
    // Leaving both queues stops FixedUpdate from overwriting the destination chosen below.
    _queueIndex = -1;
    _isQueue = false;
    _isQueueCap = false;
    _seat = signal.Seat;

    Vector3 destination = PositionOf(signal.Goal);
    // The jump point of a pool seat wins over the goal. SeatType reports Pool only when _seat is
    // set, so the dereference is covered. Otherwise a goal with three children leads to its first
    // child, and one with two leads to its own position.
    if (SeatType() == PlacementType::Pool && _seat->jumpPoint) {
        destination = _seat->jumpPoint->transform().position();
    } else if (signal.Goal && signal.Goal->childCount() >= kGoalChildrenForFirstChild) {
        destination = signal.Goal->GetChild(0).position();
    }
    if (_agent) {
        _agent->SetEnabled(true);
        _agent->SetDestination(destination);
        // Guests on their way to a seat walk through each other.
        _agent->obstacleAvoidance = ObstacleAvoidance::None;
    }
    if (_animationController) {
        _animationController->SetWalk();
        _animationController->SetIdle(false);
    }
}

Routine Stickman::OnStickmanJump(bool t) {
    JumpPoint* jumpPoint = _seat ? _seat->GetJumpPoint() : nullptr;
    if (jumpPoint == nullptr)
        co_return;
    const Ref<Transform> target = t ? jumpPoint->_transform2 : jumpPoint->_transform;
    if (!target)
        co_return;
    // The landing point is copied before the first wait, so the jump no longer depends on the
    // target object.
    const Vector3 landing = target->position();

    // Agent and tweens would both move the body, so the agent stays off until the jump is over.
    if (_agent)
        _agent->SetEnabled(false);
    co_await Delay(kJumpStartDelayMs);
    if (_animationController)
        _animationController->SetJump(true);
    Transform& body = transform();
    // The sideways move runs from 0.25 to 0.95 s. The rise runs from 0.35 to 0.85 s, and the drop
    // starts exactly when it ends, so the two height tweens never overlap.
    tween::NewChain(gameObject())
        .Insert(0.25f, tween::MoveX(body, landing.x, 0.7f).SetEase(Ease::InSine))
        .Insert(0.25f, tween::MoveZ(body, landing.z, 0.7f).SetEase(Ease::InSine))
        .Insert(0.35f, tween::MoveY(body, kTableTopHeight, 0.5f))
        .Insert(0.85f, tween::MoveY(body, landing.y, 0.3f));

    co_await Delay(kJumpDurationMs);
    if (_animationController)
        _animationController->SetJump(false);
    if (_agent)
        _agent->SetEnabled(true);
    // After jumping off, the guest heads for the final exit; after jumping on, it walks the rest
    // of the way to its seat.
    if (t) {
        if (_agent && _exitPoint3)
            _agent->SetDestination(_exitPoint3->transform().position());
        if (_animationController)
            _animationController->SetStandUp(false);
    } else if (_agent && _seat) {
        _agent->SetDestination(_seat->transform().position());
    }
}

void Stickman::OnStickmanSeat(const StickmanSeatSignal& signal) {
    if (signal.Stickman == this)
        TakeSeat(signal);
}

// The signal is taken by value because the coroutine goes on after the handler has returned, when
// a reference to it could be dead. Cheer and StandUp do the same.
Routine Stickman::TakeSeat(StickmanSeatSignal signal) {
    if (_agent)
        _agent->SetEnabled(false);
    if (signal.Goal) {
        // The guest turns level, at its own height (a guest on a table top does not bow down).
        const Vector3 goal = signal.Goal->position();
        tween::LookAt(transform(), {goal.x, transform().position().y, goal.z}, kSeatTurnSeconds);
    }
    // The seat named in the signal decides the pose; the seat stored by the go order is only the
    // fallback.
    const PlacementType type = signal.Seat ? signal.Seat->GetPlacementType() : SeatType();
    // This matches the 0.3 s turn, so a sofa guest has finished turning before it sits.
    if (type == PlacementType::Sofa)
        co_await Delay(kSofaSitDelayMs);
    if (_animationController) {
        switch (type) {
            case PlacementType::Sofa:
            case PlacementType::Pool:
                _animationController->SetSeat();
                break;
            case PlacementType::BeerPong:
                _animationController->SetStay(true);
                break;
            case PlacementType::None:
                break;
        }
    }
    // IsSeat turns true before the payment is known: Money keeps its old value, 0 for a new guest,
    // for another 1500 ms.
    _isSeat = true;
    co_await Delay(kPaymentDelayMs);
    if (_animationController)
        _animationController->SetIdle(true);
    if (_upgradeConfigs != nullptr) {
        // The fraction is cut, not rounded, so a value of 12.9 pays 12. Without upgrade configs
        // the amount stays as it was.
        _money = static_cast<int32_t>(std::trunc(_upgradeConfigs->CurrentValue(UpgradeTypes::DrinksValue)));
    }
}

void Stickman::OnStickmanCheal(const StickmanChealSignal& signal) {
    if (signal.Stickman == this)
        Cheer(signal);
}

Routine Stickman::Cheer(StickmanChealSignal signal) {
    if (_animationController)
        _animationController->SetCheal();
    if (cheerFx)
        cheerFx->Play();
    // Read once before the wait, so the lean is undone even if the seat reference changes during
    // the cheer.
    const bool sofa = SeatType() == PlacementType::Sofa;
    if (sofa) {
        // Started without being awaited: the drink empties on its own clock while the cheer
        // carries on.
        DisactiveJija();
        transform().SetPosition(transform().position() - transform().forward() * kCheerLean);
    }
    if (_stickmanProgressBar) {
        _stickmanProgressBar->gameObject().SetActive(true);
        // The bar gets the same time as the wait below, so both cover the same span.
        _stickmanProgressBar->ChealProgress(signal.ChealTime);
    }
    co_await Delay(signal.ChealTime);
    // Undoes the lean by the same distance along the forward axis, which restores the position as
    // long as the guest has not turned meanwhile.
    if (sofa)
        transform().SetPosition(transform().position() + transform().forward() * kCheerLean);
}

Routine Stickman::DisactiveJija() {
    co_await Delay(kDrinkEmptiesMs);
    // The drink is looked up only after the wait, so a guest that holds none by then is simply
    // left alone.
    if (auto* drink = gameObject().GetComponentInChildren<Resource>(true))
        drink->Jija();
}

void Stickman::OnStickmanExit(const StickmanExitSignal& signal) {
    if (signal.Stickman == this)
        StandUp(signal);
}

Routine Stickman::StandUp(StickmanExitSignal signal) {
    // The cap is noted before the first wait, so GetCap can return it while the guest is still
    // standing up. A guest without one keeps the earlier value.
    if (Cap* worn = gameObject().GetComponentInChildren<Cap>(true))
        _cap = worn;
    // Unlike TakeSeat this does not fall back to _seat; a signal without a seat takes the short
    // 300 ms path and ends no seat pose.
    const PlacementType type = signal.Seat ? signal.Seat->GetPlacementType() : PlacementType::None;
    if (type == PlacementType::Sofa || type == PlacementType::Pool) {
        if (_animationController)
            _animationController->SetStandUp(true);
        co_await Delay(kStandUpFromSeatMs);
    } else {
        if (_animationController)
            _animationController->SetStay2(true);
        co_await Delay(kStandUpFromStayMs);
    }
    if (_animationController) {
        switch (type) {
            case PlacementType::Sofa:
            case PlacementType::Pool:
                _animationController->SetStandUp(false);
                break;
            case PlacementType::BeerPong:
                _animationController->SetStay(false);
                break;
            case PlacementType::None:
                break;
        }
    }
    _isSeat = false;
    if (_agent) {
        _agent->SetEnabled(true);
        // Takes back the setting from OnStickmanGo, so a guest on its way out avoids others again.
        _agent->obstacleAvoidance = ObstacleAvoidance::High;
        if (signal.Goal)
            _agent->SetDestination(signal.Goal->position());
    }
    if (_animationController) {
        _animationController->SetIdle(false);
        _animationController->SetWalk();
    }
}

// Does not switch the agent on; it counts on an earlier step such as StandUp having done so.
void Stickman::Exit() {
    if (_agent && _exitPoint3)
        _agent->SetDestination(_exitPoint3->transform().position());
    if (_animationController)
        _animationController->SetWalk();
}

void Stickman::AgentDisable() {
    if (_agent)
        _agent->SetEnabled(false);
}

// Stores the seat only: queue state, agent and destination stay as they are, but SeatType answers
// for the new seat at once.
void Stickman::SetSeat(Seat& seat) {
    _seat = seat;
}

void Stickman::DestroyVoid() {
    // Comes before the destruction so that the bus holds no handler of a guest that is going away.
    Unsubscribe();
    scene().Destroy(gameObject());
}

namespace {

AuthoredJson ShowSeat(const Stickman& guest) {
    AuthoredJson shown;
    // A guest without a seat passes a null reference instead of reading through an empty one.
    authored::ShowReference(guest.GetSeat() ? &guest.GetSeat()->gameObject() : nullptr, shown);
    return shown;
}

}  // namespace

SOIREE_AUTHORED(Stickman, Field("stickViews", &Stickman::stickViews), Field("cheerFx", &Stickman::cheerFx),
                Shown("isDoorStickman", &Stickman::isDoorStickman), Shown("IsSeat", &Stickman::IsSeat),
                Shown("IsAchieveQueuePoint", &Stickman::IsAchieveQueuePoint),
                Shown("Money", &Stickman::Money), Shown("QueueIndex", &Stickman::QueueIndex),
                Shown("Seat", &ShowSeat))

}  // namespace soiree

/*
 * Moves a waiter between its bar, the placements it serves and its wait point. OnGeneratorGo and
 * OnCollectorChoose set the next destination, and the Achieve methods take over on arrival by
 * switching the agent off. Whether the agent is enabled thus decides between the running and the
 * idle animation. _isWait separates an arrival at the wait point from one at the bar, and _isMax
 * suspends the regular check of the target. Construct has to run before Awake, which uses the
 * store, the upgrade values and the signal bus.
 */
#include "staff/waiter.h"

#include "frame/game_manager.h"
#include "frame/signals.h"
#include "frame/upgrade_configs.h"
#include "platform/analytics.h"
#include "platform/authoring.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "player/player_animation_controller.h"
#include "presentation/purchase_fx.h"
#include "production/generator.h"
#include "production/resource.h"
#include "production/resource_position.h"
#include "production/waiter_zone.h"
#include "staff/hire_button.h"
#include "staff/staff_hire.h"
#include "staff/waiter_collision_detector.h"
#include "venue/collector.h"
#include "venue/house_manager.h"

namespace soiree {
namespace {

// Values of the authored room field, which differ from the numbers in the house manager's list
// names: 1 takes the Room1 and Room3 lists, 3 takes the Room4 list.
constexpr int32_t kMainRooms = 1;
constexpr int32_t kRoomC = 3;

}  // namespace

void Officer::Construct(SignalBus& signalBus, GameManager& gameManager, const UpgradeConfigs& upgradeConfigs,
                        KeyValueStore& store) {
    _signalBus = &signalBus;
    _gameManager = &gameManager;
    _upgradeConfigs = &upgradeConfigs;
    _store = &store;
}

void Officer::Awake() {
    _unlockerOfficerS = gameObject().InstanceKey();
    _isUnlocked = staff_hire::IsHired(*_store, _unlockerOfficerS, gameObject());
    if (!_isUnlocked && priceLabel)
        priceLabel->SetText(staff_hire::PriceText(cost));
    _button = gameObject().GetComponentInChildren<OfficerButton>(true);
    _but = staff_hire::ConnectHireButton(*this, _button.Get(), "OfficerButton", [this] { UnlockOfficer(); });

    _houseManager = scene().FindObjectOfType<HouseManager>(true);
    _collisionDetector = gameObject().GetComponentInChildren<OfficerCollisionDetector>(true);
    _animationController = gameObject().GetComponent<PlayerAnimationController>();
    _agent = gameObject().GetComponent<NavAgent>();
    if (!_agent)
        Log::Error(gameObject().Path() + ": Officer needs a NavAgent on its object");
    // A waiter for hire stands at its place; its agent walks only once it works.
    if (_agent) {
        _agent->speed = _upgradeConfigs->CurrentValue(UpgradeTypes::OfficerSpeed);
        _agent->SetEnabled(false);
    }
    // The lists are taken whole; ChooseCollector skips placements that are not built yet at the
    // time of each choice, so they can become targets later.
    if (_houseManager && room == kMainRooms) {
        _collectors = _houseManager->Room1Collectors();
        const auto& room3 = _houseManager->Room3Collectors();
        _collectors.insert(_collectors.end(), room3.begin(), room3.end());
    }
    _readsRoom4Collectors = room == kRoomC;
    for (ResourcePosition* base : gameObject().GetComponentsInChildren<ResourcePosition>(true))
        _baseBlockPos.emplace_back(base);
    // Registers the waiter in the bar's slot for its index. Any other index registers nowhere, and
    // BarPoint and BarZone then return null.
    if (generator) {
        if (officer == 0)
            generator->officer = Ref<WaiterStack>(this);
        if (officer == 1)
            generator->officer2 = Ref<WaiterStack>(this);
    }
    _signalBus->Subscribe<OfficerAwake>(*this, &Officer::OnOfficerAwake);
    _signalBus->Subscribe<UpgradeSignal>(*this, &Officer::OnUpgrade);
    gameObject().SetActive(false);
}

void Officer::Start() {
    if (_isUnlocked)
        StartWorking();
}

Routine Officer::StartWorking() {
    // The second upgrade entry is shown only along with the first; set alone, it stays as it is.
    if (officerUpgrade1) {
        officerUpgrade1->SetActive(true);
        if (officerUpgrade2)
            officerUpgrade2->SetActive(true);
    }
    gameObject().SetActive(true);
    if (panel)
        panel->SetActive(false);
    // The agent is still off during this delay, so FixedUpdate keeps the waiter idle until
    // OnGeneratorGo enables it.
    co_await Delay(kStartDelayMs);
    OnGeneratorGo();
}

// For room C without a house manager this falls back to the waiter's own list, which is empty for
// that room.
const std::vector<Ref<Collector>>& Officer::Collectors() const {
    if (_readsRoom4Collectors && _houseManager)
        return _houseManager->Room4Collectors();
    return _collectors;
}

int32_t Officer::UnlockerOfficer() const {
    return _store->GetInt(_unlockerOfficerS);
}
// Changes the stored value only; the waiter works by _isUnlocked, which is set in Awake and
// UnlockOfficer.
void Officer::SetUnlockerOfficer(int32_t value) {
    _store->SetInt(_unlockerOfficerS, value);
}

void Officer::FixedUpdate() {
    ToggleCarry(!_resources.empty());
    if (_agent && _agent->enabled()) {
        _isMoved = true;
        if (_animationController) {
            _animationController->SetRun();
            _animationController->SetIdle(false);
        }
    } else {
        _isMoved = false;
        if (_animationController)
            _animationController->SetIdle(true);
    }
    if (_but)
        _but->SetInteractable(staff_hire::CanAfford(*_gameManager, cost));
    if (!_isUnlocked)
        return;
    _timer += 1;
    // The check is held back while _isMax is set, because such a target was already at its waiter
    // limit when chosen and would trigger a new choice every 10 steps. The count runs on
    // meanwhile, so a check can follow on the first step after the flag clears.
    if (_timer >= kCheckSteps && !_isMax) {
        _timer = 0;
        CheckCollector();
    }
}

// Unlike a waiter restored as hired, one bought here sets off at once, without the start delay.
// The price is tested again because the button's state dates from the last fixed step.
void Officer::UnlockOfficer() {
    if (!staff_hire::CanAfford(*_gameManager, cost))
        return;
    if (officerUpgrade1) {
        officerUpgrade1->SetActive(true);
        if (officerUpgrade2)
            officerUpgrade2->SetActive(true);
    }
    _isWait = false;
    staff_hire::Pay(*_signalBus, cost, UIClickSound.Get(), panel.Get());
    PlayPurchaseFx(gameObject());
    _isUnlocked = true;
    _store->SetInt(_unlockerOfficerS, staff_hire::kHired);
    OnGeneratorGo();
    Analytics::SendDesignEvent(gameObject().name(), 1.0f);
}

Transform* Officer::BarPoint() const {
    if (!generator)
        return nullptr;
    if (officer == 0)
        return generator->OfficerPoint();
    if (officer == 1)
        return generator->OfficerPoint2();
    return nullptr;
}

void Officer::OnGeneratorGo() {
    // Cleared first, because AchievePointGenerator below returns at once while the flag is set.
    _isWait = false;
    if (!_agent)
        return;
    _agent->SetEnabled(true);
    if (Transform* point = BarPoint())
        _agent->SetDestination(point->position());
    // Sent to the bar while already standing in its waiter zone (waiting at the bar, or woken there
    // with fewer drinks than it may carry): the zone would never see it arrive, so it takes its
    // place at once and the bar serves it again.
    WaiterZone* zone = BarZone();
    if (zone != nullptr && _collisionDetector && _collisionDetector->Overlaps(zone->gameObject())) {
        zone->ServeAgain();
        AchievePointGenerator();
    }
}

WaiterZone* Officer::BarZone() const {
    if (!generator)
        return nullptr;
    if (officer == 0)
        return generator->_generatorColliderOfficer.Get();
    if (officer == 1)
        return generator->_generatorColliderOfficer2.Get();
    return nullptr;
}

bool Officer::GlideToBarPoint() {
    Transform* point = BarPoint();
    if (point == nullptr)
        return false;
    // The agent goes off before the tweens start; otherwise both would move the same transform.
    if (_agent)
        _agent->SetEnabled(false);
    const Vector3 spot = point->position();
    tween::Move(transform(), spot, kGlideSeconds);
    // The look target lies 2 units beyond the point along z: for a point at (4, 0, 7) the waiter
    // turns to (4, 0, 9).
    tween::LookAt(transform(), spot + Vector3(0.0f, 0.0f, kFacingDistance), kGlideSeconds);
    return true;
}

void Officer::AchievePointGenerator() {
    // A waiter on its way to the wait point may cross the bar's zone; it must not be caught there.
    if (_isWait)
        return;
    GlideToBarPoint();
}

template <class NeedsDrinks>
Collector* Officer::ChooseCollector(NeedsDrinks needsDrinks) {
    for (const Ref<Collector>& collector : Collectors()) {
        if (collector && needsDrinks(*collector) && collector->IsBuilded() &&
            collector->OfficerPoint() != nullptr)
            _collectorsTemp.push_back(collector.Get());
    }
    if (_collectorsTemp.empty())
        return nullptr;
    // The index must stay below the size, so the upper bound has to be exclusive: with 3
    // candidates only 0 to 2 are valid.
    Collector* chosen =
        _collectorsTemp[static_cast<size_t>(RandomRange(0, static_cast<int32_t>(_collectorsTemp.size())))];
    _collectorsTemp.clear();
    return chosen;
}

// Tries the placements in two rounds, then falls back to the bar or the wait point. With a waiter
// limit of 4 and 6 slots, a placement holding 3 drinks qualifies in the first round, one holding 4
// or 5 only in the second, and one holding 6 in neither. The second round sets _isMax and
// _isAnothercollector to mark a target beyond its limit.
void Officer::OnCollectorChoose() {
    _isWait = false;
    const auto underOfficerMax = [](const Collector& collector) {
        return static_cast<int32_t>(collector.ResourcesForStickmans.size()) < collector.OfficerMax();
    };
    if (Collector* chosen = ChooseCollector(underOfficerMax)) {
        _isMax = false;
        OnCollectorGo(*chosen);
        _isAnothercollector = false;
        return;
    }
    const auto hasFreeSlot = [](const Collector& collector) {
        return collector.ResourcesForStickmans.size() < collector.ResStickPoses.size();
    };
    if (Collector* chosen = ChooseCollector(hasFreeSlot)) {
        _isMax = true;
        OnCollectorGo(*chosen);
        _isAnothercollector = true;
        return;
    }
    const float capacity = _upgradeConfigs->CurrentValue(UpgradeTypes::OfficerStack);
    // Waiting is only for hands holding exactly the upgraded stack size: at a size of 6, a waiter
    // with 4 drinks goes back to the bar.
    if (capacity != static_cast<float>(_resources.size())) {
        OnGeneratorGo();
        return;
    }
    OnWait();
    // A waiter already inside the wait point has no arrival to wait for, so it is handled here.
    // This has to follow OnWait, since AchieveWaitPoint does nothing unless _isWait is set.
    if (_collisionDetector && waitPoint && _collisionDetector->Overlaps(*waitPoint))
        AchieveWaitPoint();
}

void Officer::OnCollectorGo(Collector& collector) {
    _isWait = false;
    // Remembered even without an agent, as CheckCollector later tests this placement's stock.
    _targetCollector = Ref<Collector>(&collector);
    if (!_agent)
        return;
    _agent->SetEnabled(true);
    _agent->SetDestination(collector.OfficerPoint()->position());
}

void Officer::OnWait() {
    _isWait = true;
    if (!_agent)
        return;
    _agent->SetEnabled(true);
    if (waitPoint)
        _agent->SetDestination(waitPoint->transform().position());
}

void Officer::AchieveCollector() {
    if (_agent)
        _agent->SetEnabled(false);
}

void Officer::AchieveWaitPoint() {
    if (!_isWait)
        return;
    if (_animationController)
        _animationController->SetIdle(true);
    // Arriving at the wait point ends with a glide onto the bar's service point, which also
    // switches the agent off.
    GlideToBarPoint();
}

// Drops a target that has meanwhile reached its waiter limit, for example one with a limit of 4
// that got its fourth drink from elsewhere. For a waiter at the wait point whose situation is
// unchanged, the new choice ends in OnWait, which sets _isWait again.
void Officer::CheckCollector() {
    _isWait = false;
    if (_targetCollector && static_cast<int32_t>(_targetCollector->ResourcesForStickmans.size()) >=
                                _targetCollector->OfficerMax())
        OnCollectorChoose();
}

void Officer::ToggleCarry(bool toggle) {
    _carry = toggle;
    if (_animationController)
        _animationController->SetCarry(toggle);
}

void Officer::OnOfficerAwake(const OfficerAwake& signal) {
    bool listed = false;
    for (const Ref<WaiterStack>& waiter : signal.Officer) listed = listed || waiter.Get() == this;
    // The signal names the waiters it is meant for; one not yet hired ignores it even when listed.
    if (!listed || !_isUnlocked)
        return;
    _isWait = false;
    // This compares with the authored maxResInHand, not the upgraded stack size OnCollectorChoose
    // uses. At the default of 6, a waiter with 5 drinks fetches more and one with 6 looks for a
    // placement.
    if (static_cast<int32_t>(_resources.size()) < maxResInHand)
        OnGeneratorGo();
    else
        OnCollectorChoose();
}

void Officer::OnUpgrade(const UpgradeSignal& signal) {
    if (signal.UpgradeType == UpgradeTypes::OfficerSpeed) {
        // A waiter for hire stands at its place; its agent walks only once it works.
        if (_agent) {
            _agent->speed = _upgradeConfigs->CurrentValue(UpgradeTypes::OfficerSpeed);
            _agent->SetEnabled(false);
        }
    } else if (signal.UpgradeType == UpgradeTypes::OfficerStack && _isWait) {
        // A waiter waits because its hands were full at the old stack size, so a larger one sends
        // it back to the bar for more.
        OnGeneratorGo();
        _isWait = false;
    }
}

// room and officer carry no rule here: a room other than 1 or 3 leaves the waiter without
// placements, and an officer index other than 0 or 1 without a bar point.
SOIREE_AUTHORED(Officer, Field("cost", &Officer::cost, NotNegative), Field("panel", &Officer::panel),
                Field("priceLabel", &Officer::priceLabel), Field("UIClickSound", &Officer::UIClickSound),
                Field("maxResInHand", &Officer::maxResInHand), Field("room", &Officer::room),
                Field("generator", &Officer::generator), Field("waitPoint", &Officer::waitPoint),
                Field("officer", &Officer::officer), Field("officerUpgrade1", &Officer::officerUpgrade1),
                Field("officerUpgrade2", &Officer::officerUpgrade2),
                Shown("IsUnlocked", &Officer::IsUnlocked), Shown("Carry", &Officer::Carry),
                Shown("IsMoved", &Officer::IsMoved), Shown("IsWait", &Officer::IsWait),
                Shown("IsMax", &Officer::IsMax), Shown("IsAnothercollector", &Officer::IsAnothercollector),
                Shown("Resources", &Officer::ResourceCount))

}  // namespace soiree

/*
 * Turns fixed steps into drinks on a carrier's stack and keeps track of whether the bar is built.
 * Awake restores the built state, and until the bar is built FixedUpdate does nothing. After that
 * each fixed step serves the two waiter points and then the avatar, all of which end in
 * CreateResource with the carrier's own list and column bases. That list is shared with the
 * carrier: its size decides both whether there is room and where the next drink goes.
 * GeneratorCollider supplies the avatar's presence and the flag that keeps the stack-full
 * indicator from being started again.
 */
#include "production/generator.h"

#include "economy/room_unlocker.h"
#include "frame/player_settings.h"
#include "frame/resource_manager.h"
#include "frame/signals.h"
#include "frame/tutorial_object.h"
#include "frame/upgrade_configs.h"
#include "platform/authoring.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "player/player_resource_collector.h"
#include "player/stack_indicators.h"
#include "production/generator_collider.h"
#include "production/resource.h"
#include "production/resource_position.h"
#include "production/waiter_stack.h"
#include "production/waiter_zone.h"

namespace soiree {
namespace {

// Drinks on the avatar's stack that tell the tutorial the player has crafted.
constexpr size_t kCraftTutorialCount = 2;

}  // namespace

// Must run before Awake, which reads the store. The addresses are kept, so the services have to
// outlive the bar.
void Generator::Construct(const PlayerSettings&, SignalBus& signalBus, const UpgradeConfigs& upgradeConfigs,
                          ResourceManager& resourceManager, KeyValueStore& store, Container& container) {
    _signalBus = &signalBus;
    _upgradeConfigs = &upgradeConfigs;
    _resourceManager = &resourceManager;
    _store = &store;
    _container = &container;
}

void Generator::Awake() {
    _issBuilded = gameObject().InstanceKey();
    _roomUnlocker = scene().FindObjectOfType<RoomUnlocker>(true);
    // At 0.5 drinks a second this is 50 / 0.5 = 100 steps. The cast drops the fraction, so a rate
    // of 3 gives 16 steps, and a rate above 50 gives 0, which means a drink on every step.
    _compareValue = static_cast<int32_t>(static_cast<float>(kFixedStepsPerSecond) / resourceCountInSec);
    _playerResourceCollector = scene().FindObjectOfType<PlayerResourceCollector>(true);
    const bool comesWithRoom = isBought && _roomUnlocker && _roomUnlocker->IsUnlocked2;
    const bool stored =
        RestoreStoredInt(*_store, _issBuilded, 0, 0, 1, gameObject().Path() + ": Generator") == 1;
    // A bar that comes with its room is not written to the store here; that is worked out again at
    // each Awake.
    if (comesWithRoom || stored)
        ShowBuilt();
}

// Restores a bar that is already built, so unlike UnlockFree it neither writes the store nor fires
// the tutorial signal.
void Generator::ShowBuilt() {
    if (openObject)
        openObject->SetActive(false);
    if (view)
        view->SetActive(true);
    _isBuilded = true;
}

void Generator::UnlockFree() {
    if (openObject)
        openObject->SetActive(false);
    // Goes through ToggleIsBuilded so that a free bar is stored and reported to the tutorial just
    // like a paid one.
    ToggleIsBuilded(true);
    if (view)
        view->SetActive(true);
    _isBuilded = true;
}

void Generator::ToggleIsBuilded(bool toggle) {
    _isBuilded = toggle;
    _store->SetInt(_issBuilded, 1);
    if (gameObject().GetComponent<TutorialObject>() != nullptr)
        _signalBus->Fire(GeneratorTutorialSignal{});
}

void Generator::FixedUpdate() {
    if (!_isBuilded)
        return;
    // Waiters come first because the avatar's part below returns early, and that must not hold
    // them up.
    ServeWaiter(_generatorColliderOfficer.Get(), officer.Get(), _timer2);
    ServeWaiter(_generatorColliderOfficer2.Get(), officer2.Get(), _timer3);

    if (!_generatorCollider || !_generatorCollider->IsGenerate() || !_playerResourceCollector)
        return;
    const auto capacity = static_cast<int>(_upgradeConfigs->CurrentValue(UpgradeTypes::PlayerStack));
    if (static_cast<int>(_playerResourceCollector->Resources.size()) == capacity &&
        !_generatorCollider->IsMax()) {
        // Set before the routine starts, so the following fixed steps go to CountForPlayer instead
        // of starting another indicator. Leaving the zone clears it.
        _generatorCollider->SetMax(true);
        ShowFullThenCount();
        return;
    }
    CountForPlayer();
}

// The counter is passed by reference, so one body serves both points while each keeps its own
// count.
void Generator::ServeWaiter(WaiterZone* zone, WaiterStack* waiter, int32_t& timer) {
    if (zone == nullptr || !zone->IsGenerating())
        return;
    // Counting goes on while no waiter is set, so one that is set later may get its first drink
    // without a full wait.
    timer += 1;
    if (waiter == nullptr)
        return;
    const auto capacity = static_cast<size_t>(_upgradeConfigs->CurrentValue(UpgradeTypes::OfficerStack));
    // Capacity is tested before the counter, so a waiter with a full stack gets no further drink
    // even when one is due.
    if (waiter->Resources().size() == capacity) {
        waiter->OnCollectorChoose();
        zone->SetCollider();
    } else if (timer >= _compareValue) {
        CreateResource(waiter->Resources(), waiter->BaseBlockPos());
        timer = 0;
    }
}

Routine Generator::ShowFullThenCount() {
    co_await Delay(GeneratorCollider::kMaxDelayMs);
    MaxFx::Toggle(scene(), true);
    // Runs after the wait, outside FixedUpdate, which is why CountForPlayer checks the collector
    // again itself.
    CountForPlayer();
    co_await Delay(GeneratorCollider::kMaxShownMs);
    MaxFx::Toggle(scene(), false);
}

void Generator::CountForPlayer() {
    if (!_playerResourceCollector)
        return;
    _timer += 1;
    const float capacity = _upgradeConfigs->CurrentValue(UpgradeTypes::PlayerStack);
    std::vector<Ref<GameObject>>& stack = _playerResourceCollector->Resources;
    if (_timer < _compareValue || capacity <= static_cast<float>(stack.size()))
        return;
    CreateResource(stack, _playerResourceCollector->BaseBlockPos);
    if (CollectSound)
        CollectSound->Play();
    Haptics::Selection();
    _timer = 0;
    // The size is read after the new drink was appended, so the signal fires once, at the first
    // drink that leaves at least three on the stack.
    if (!_tutrial && stack.size() > kCraftTutorialCount) {
        _tutrial = true;
        _signalBus->Fire(CraftTutorialSignal{});
    }
}

void Generator::CreateResource(std::vector<Ref<GameObject>>& resources,
                               const std::vector<Ref<ResourcePosition>>& bases) {
    const size_t count = resources.size();
    // Drinks alternate between two columns, and every second one starts a new layer. With 5 drinks
    // held, the next goes to column 1, layer 2, which at the default spacing is 0.6 above the
    // base.
    const size_t column = count % 2;
    // The size test has to come first, as it guards the index.
    if (bases.size() <= column || !bases[column]) {
        Log::Error(gameObject().Path() + ": Generator needs a carrier with two column bases (it has " +
                   std::to_string(bases.size()) + ")");
        return;
    }
    if (_resourceManager->Resources().empty()) {
        Log::Error(gameObject().Path() +
                   ": Generator finds no drink template (ResourceManager.resources is empty)");
        return;
    }
    Transform& base = bases[column]->transform();
    const float layer = static_cast<float>(count / 2);
    const Vector3 position = base.position() + Vector3(0.0f, changePerFloor * layer, 0.0f);
    // Created as not collectable, since it already belongs to a carrier; this bar is recorded as
    // its generator.
    Resource& drink = Resource::Create(*_container, scene(), _resourceManager->Resources().front(), &base,
                                       position, false, this);
    // Appended last, because the place above was worked out from the size before this drink.
    resources.emplace_back(drink.gameObject());
}

SOIREE_AUTHORED(Generator, Field("resourceCountInSec", &Generator::resourceCountInSec, Positive),
                Field("changePerFloor", &Generator::changePerFloor),
                Field("officerPoint", &Generator::officerPoint),
                Field("officerPoint2", &Generator::officerPoint2),
                Field("_generatorCollider", &Generator::_generatorCollider),
                Field("_generatorColliderOfficer", &Generator::_generatorColliderOfficer),
                Field("_generatorColliderOfficer2", &Generator::_generatorColliderOfficer2),
                Field("view", &Generator::view), Field("openObject", &Generator::openObject),
                Field("isBought", &Generator::isBought), Field("CollectSound", &Generator::CollectSound),
                Shown("IsBuilded", &Generator::IsBuilded), Shown("timer", &Generator::PlayerTimer),
                Shown("compareValue", &Generator::CompareValue))

}  // namespace soiree

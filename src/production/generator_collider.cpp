/*
 * Turns the trigger events of the zone into two flags that Generator reads each fixed step:
 * whether to produce and whether the stack-full indicator was already started. Enter, stay and
 * exit all pass through ServedPlayer, so other objects leave the flags alone. Construct must come
 * before the first trigger event, because entering reads the upgrade values.
 */
#include "production/generator_collider.h"

#include "frame/player_settings.h"
#include "frame/upgrade_configs.h"
#include "platform/authoring.h"
#include "player/player.h"
#include "player/player_animation_controller.h"
#include "player/player_resource_collector.h"
#include "player/stack_indicators.h"

namespace soiree {

void GeneratorCollider::Construct(const PlayerSettings&, const UpgradeConfigs& upgradeConfigs) {
    _upgradeConfigs = &upgradeConfigs;
}

void GeneratorCollider::Awake() {
    _playerResourceCollector = scene().FindObjectOfType<PlayerResourceCollector>(true);
}

Player* GeneratorCollider::ServedPlayer(const Collider& other) const {
    Player* player = other.gameObject().GetComponent<Player>();
    if (player == nullptr || !_playerResourceCollector || _playerResourceCollector->IsGarbage)
        return nullptr;
    return player;
}

void GeneratorCollider::OnTriggerEnter(Collider& other) {
    if (ServedPlayer(other) == nullptr)
        return;
    const auto capacity = static_cast<int>(_upgradeConfigs->CurrentValue(UpgradeTypes::PlayerStack));
    // A stack that fills up later in the stay is handled by Generator::FixedUpdate instead.
    if (static_cast<int>(_playerResourceCollector->Resources.size()) == capacity)
        ShowFullOnEnter();
}

Routine GeneratorCollider::ShowFullOnEnter() {
    co_await Delay(kMaxDelayMs);
    MaxFx::Toggle(scene(), true);
    // Once this is set, Generator::FixedUpdate does not start an indicator of its own.
    SetMax(true);
    co_await Delay(kMaxShownMs);
    MaxFx::Toggle(scene(), false);
}

void GeneratorCollider::OnTriggerStay(Collider& other) {
    Player* player = ServedPlayer(other);
    if (player == nullptr)
        return;
    // Decided anew on each stay event, so walking inside the zone pauses production and halting
    // resumes it without leaving.
    _isGenerate = !player->IsMoved();
    if (auto* animation = player->gameObject().GetComponent<PlayerAnimationController>())
        animation->SetCraft(_isGenerate);
}

void GeneratorCollider::OnTriggerExit(Collider& other) {
    if (ServedPlayer(other) == nullptr)
        return;
    _isGenerate = false;
    // Lets the indicator show again on the next stay.
    _isMax = false;
}

SOIREE_AUTHORED(GeneratorCollider, Shown("IsGenerate", &GeneratorCollider::IsGenerate),
                Shown("IsMax", &GeneratorCollider::IsMax))

}  // namespace soiree

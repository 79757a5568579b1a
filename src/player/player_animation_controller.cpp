/*
 * Passes character states on to the Animator as hashed parameters and mirrors them in public
 * flags. The setters tolerate a missing Animator, and the flags are still updated then. Speed
 * upgrades arrive over the signal bus and raise _modifier, which ChangeWalkSpeed applies to small
 * stick tilts.
 */
#include "player/player_animation_controller.h"

#include "frame/signals.h"
#include "platform/authoring.h"

namespace soiree {
namespace {

struct ParameterIds {
    int idle = Animator::StringToHash("Idle");
    int run = Animator::StringToHash("Run");
    int carry = Animator::StringToHash("Carry");
    int garbage = Animator::StringToHash("Garbage");
    int wave = Animator::StringToHash("Wave");
};

// The names are hashed once, on first use, and the result is shared by all controllers.
const ParameterIds& Ids() {
    static const ParameterIds ids;
    return ids;
}

// The walk animation never plays slower than this fraction of its speed factor.
constexpr float kSlowWalkFactor = 0.4f;
// What each player-speed upgrade adds to the slow-walk factor.
constexpr float kUpgradeWalkBonus = 0.15f;

}  // namespace

void PlayerAnimationController::Awake() {
    _animator = gameObject().GetComponentInChildren<Animator>(true);
    // The bus must be set through Construct before Awake runs; otherwise the upgrade signal is not
    // subscribed to and _modifier stays at 1.
    if (_signalBus != nullptr)
        _signalBus->Subscribe<UpgradeSignal>(*this, &PlayerAnimationController::OnUpgrade);
}

void PlayerAnimationController::SetIdle(bool idle) {
    isIdle = idle;
    if (_animator)
        _animator->SetBool(Ids().idle, idle);
}

void PlayerAnimationController::SetRun() {
    if (_animator)
        _animator->SetTrigger(Ids().run);
}

void PlayerAnimationController::SetCarry(bool carry) {
    if (_animator)
        _animator->SetBool(Ids().carry, carry);
    isCarry = carry;
}

void PlayerAnimationController::SetGarbage(bool garbage) {
    if (_animator)
        _animator->SetBool(Ids().garbage, garbage);
    isGarbage = garbage;
}

void PlayerAnimationController::SetWave(bool wave) {
    if (_animator)
        _animator->SetBool(Ids().wave, wave);
    // While carrying, the flag keeps its old value although the parameter changes.
    if (!isCarry)
        isWave = wave;
}

void PlayerAnimationController::SetCraft(bool) {}

void PlayerAnimationController::ChangeWalkSpeed(float spd) {
    if (!_animator)
        return;
    // Tilts above 0.4 set the speed directly, so 0.8 plays at 0.8. Smaller ones get a fixed pace:
    // 0.2 plays at 0.4, or at 0.52 after two speed upgrades (1.3 * 0.4).
    _animator->SetSpeed(spd > kSlowWalkFactor ? spd : _modifier * kSlowWalkFactor);
}

void PlayerAnimationController::OnUpgrade(const UpgradeSignal& signal) {
    // The bonus adds up rather than compounding: 1, 1.15, 1.3.
    if (signal.UpgradeType == UpgradeTypes::PlayerSpeed)
        _modifier += kUpgradeWalkBonus;
}

SOIREE_AUTHORED(PlayerAnimationController, Shown("modifier", &PlayerAnimationController::modifier))

}  // namespace soiree

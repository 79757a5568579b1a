#pragma once
// A thin wrapper over a character model's animation controller, shared by the avatar and every
// staff character: it sets the named parameters and slows the walk animation while the stick is
// barely tilted (less so after speed upgrades).
#include "platform/animation.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"

namespace soiree {

struct UpgradeSignal;

class PlayerAnimationController : public Component {
public:
    bool isCarry = false;
    bool isGarbage = false;
    bool isWave = false;
    bool isCraft = false;
    bool isIdle = false;

    void Construct(SignalBus& signalBus) { _signalBus = &signalBus; }
    void Awake() override;

    void SetIdle(bool idle);
    void SetRun();
    void SetCarry(bool carry);
    void SetGarbage(bool garbage);
    void SetWave(bool wave);
    // Crafting plays no animation of its own.
    void SetCraft(bool craft);
    void ChangeWalkSpeed(float spd);

    float modifier() const { return _modifier; }
    Animator* animator() const { return _animator.Get(); }

private:
    void OnUpgrade(const UpgradeSignal& signal);

    Ref<Animator> _animator;
    float _modifier = 1.0f;
    SignalBus* _signalBus = nullptr;
};

}  // namespace soiree

#pragma once
// The avatar the player steers: each fixed step it turns the joystick direction into motion of
// its physics body, walking along its facing while the facing swings towards the stick at the
// turn rate. Other parts recognise the avatar by this component and read IsMoved to know whether
// it stands still.
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace soiree {

class FloatingJoystick;
class PlayerAnimationController;
class PlayerSettings;
class UpgradeConfigs;

class Player : public Component {
public:
    // Set each fixed step by the carried stack.
    bool Carry = false;
    bool Garbage = false;

    void Construct(const PlayerSettings& playerSettings, const UpgradeConfigs& upgradeConfigs);
    void Awake() override;
    void FixedUpdate() override;

    // Enables or disables control, showing or hiding the joystick.
    void ToggleControl(bool b);
    void ToggleCarry(bool toggle) { Carry = toggle; }
    void ToggleGarbage(bool toggle) { Garbage = toggle; }
    // Whether the avatar moved in the last fixed step.
    bool IsMoved() const { return _isMoved; }
    bool IsActive() const { return _isActive; }

private:
    void Move(const Vector3& direction, const Vector2& stick);
    void Stand();
    void UpdateWalkingFx();

    Ref<ParticleEffect> _walkingFx;
    Ref<FloatingJoystick> _joystick;
    Ref<Rigidbody> _rigidbody;
    Ref<PlayerAnimationController> _animationController;
    const UpgradeConfigs* _upgradeConfigs = nullptr;
    const PlayerSettings* _playerSettings = nullptr;
    bool _isActive = true;
    bool _isParticlePlayed = false;
    bool _isMoved = false;
};

}  // namespace soiree

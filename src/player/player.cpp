/*
 * Turns the joystick's direction into movement, facing, animation and walking dust, once per fixed
 * step. FixedUpdate reads the stick, passes the carry flags to the animation controller and then
 * runs either Move or Stand. Both set _isMoved, which UpdateWalkingFx compares with the dust's
 * state and other components read. ToggleControl gates the whole path through _isActive.
 */
#include "player/player.h"

#include <cmath>

#include "frame/player_settings.h"
#include "frame/upgrade_configs.h"
#include "platform/authoring.h"
#include "player/floating_joystick.h"
#include "player/player_animation_controller.h"

namespace soiree {
namespace {

// Squared length below which the stick counts as released.
constexpr float kMinimumSquaredDirection = 1e-10f;

}  // namespace

// Only the addresses are kept, so both objects must outlive the avatar. Move dereferences them
// unchecked, so this has to run before the first step that moves a body.
void Player::Construct(const PlayerSettings& playerSettings, const UpgradeConfigs& upgradeConfigs) {
    _playerSettings = &playerSettings;
    _upgradeConfigs = &upgradeConfigs;
}

void Player::Awake() {
    _joystick = scene().FindObjectOfType<FloatingJoystick>(true);
    _rigidbody = gameObject().GetComponent<Rigidbody>();
    _animationController = gameObject().GetComponent<PlayerAnimationController>();
    _walkingFx = gameObject().GetComponentInChildren<ParticleEffect>(true);
}

void Player::FixedUpdate() {
    if (!_isActive) {
        if (_animationController)
            _animationController->SetIdle(true);
        return;
    }
    const Vector2 stick = _joystick ? _joystick->Direction() : Vector2(0.0f);
    const Vector3 direction(stick.x, 0.0f, stick.y);
    if (_animationController) {
        _animationController->SetCarry(Carry);
        _animationController->SetGarbage(Garbage);
    }
    // Also guards Move: a zero direction has no heading for LookRotation to turn to.
    if (glm::dot(direction, direction) >= kMinimumSquaredDirection) {
        Move(direction, stick);
    } else {
        Stand();
    }
    UpdateWalkingFx();
}

void Player::Move(const Vector3& direction, const Vector2& stick) {
    _isMoved = true;
    const float deltaTime = kFixedDeltaTime;
    if (_rigidbody) {
        const Quaternion target = math::LookRotation(direction, math::kUp);
        // The share of the remaining turn covered in this step: 0.2 closes a fifth of the gap. The
        // clamp stops a high turn rate from overshooting the target.
        const float factor = math::Clamp01(_playerSettings->RotationSpeed() * deltaTime);
        _rigidbody->MoveRotation(math::Lerp(_rigidbody->rotation(), target, factor));

        const float speed = _upgradeConfigs->CurrentValue(UpgradeTypes::PlayerSpeed);
        const float distance = glm::length(direction) * speed * deltaTime;
        // The step follows the body's facing, not the stick, so the path curves while the avatar
        // turns. The stick's length scales it: half tilt walks at half speed.
        _rigidbody->MovePosition(_rigidbody->position() + transform().forward() * distance);
    }
    // The walk animation follows the axis the stick leans on most (a tie picks the vertical).
    const float walkValue = std::abs(stick.x) > std::abs(stick.y) ? stick.x : stick.y;
    if (_animationController) {
        _animationController->SetRun();
        _animationController->SetIdle(false);
        // Only the amount of lean matters here: a stick at (0.3, -0.8) gives 0.8.
        _animationController->ChangeWalkSpeed(std::abs(walkValue));
    }
}

void Player::Stand() {
    _isMoved = false;
    if (_rigidbody) {
        // Clears velocity left by collisions, so the avatar does not drift with the stick
        // released.
        _rigidbody->SetVelocity(Vector3(0.0f));
        _rigidbody->SetAngularVelocity(Vector3(0.0f));
    }
    if (_animationController)
        _animationController->SetIdle(true);
}

// The walking dust plays while the avatar moves.
void Player::UpdateWalkingFx() {
    // Acts only on a change, so the effect is not started again on each step of a walk.
    if (!_walkingFx || _isMoved == _isParticlePlayed)
        return;
    _isParticlePlayed = _isMoved;
    if (_isMoved) {
        _walkingFx->Play();
    } else {
        _walkingFx->Stop();
    }
}

void Player::ToggleControl(bool b) {
    _isActive = b;
    if (_joystick)
        _joystick->gameObject().SetActive(b);
}

SOIREE_AUTHORED(Player, Shown("moved", &Player::IsMoved), Shown("active", &Player::IsActive))

}  // namespace soiree

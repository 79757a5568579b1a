/*
 * Compares the particle effect's floor speed with a threshold each frame and calls Play or Stop
 * when the walking state flips, never on the frames between.
 */
#include "presentation/walking_dust.h"

#include "platform/authoring.h"
#include "platform/log.h"

namespace soiree {

void WalkingDust::Awake() {
    _effect = gameObject().GetComponent<ParticleEffect>();
    if (!_effect)
        Log::Error(gameObject().Path() + ": WalkingDust needs a ParticleEffect on its object");
}

void WalkingDust::Update() {
    const float deltaTime = scene().time().deltaTime;
    // Skipping frames without elapsed time keeps the walking state as it was.
    if (!_effect || deltaTime <= 0.0f)
        return;
    const Vector3& velocity = _effect->velocity();
    // Squared speeds are compared, so at the default 0.5 the sum must exceed 0.25; vertical speed
    // is left out.
    const bool moving = velocity.x * velocity.x + velocity.z * velocity.z > minimumSpeed * minimumSpeed;
    _standing = moving ? 0.0f : _standing + deltaTime;
    if (moving && !_walking) {
        _walking = true;
        _effect->Play();
    } else if (!moving && _walking && _standing >= settleSeconds) {
        _walking = false;
        _effect->Stop();
    }
}

SOIREE_AUTHORED(WalkingDust, Field("minimumSpeed", &WalkingDust::minimumSpeed, NotNegative),
                Field("settleSeconds", &WalkingDust::settleSeconds, NotNegative),
                Shown("walking", &WalkingDust::IsWalking))

}  // namespace soiree

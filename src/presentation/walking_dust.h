#pragma once
// Dust at a walker's feet: sits on an object that walks with the walker (a child of it) and plays
// the particle effect on its own object while that object moves over the floor, stopping it soon
// after the walker stands still. For walkers whose own code does not start their dust: the staff.
#include "platform/audio.h"
#include "platform/scene.h"

namespace soiree {

class WalkingDust : public Component {
public:
    // Authored: floor speed in metres per second above which the walker counts as walking.
    float minimumSpeed = 0.5f;
    // Authored: seconds the walker must stand before the dust stops, so a stumble between two
    // steps of a path does not cut the trail.
    float settleSeconds = 0.2f;

    void Awake() override;
    void Update() override;

    bool IsWalking() const { return _walking; }

private:
    Ref<ParticleEffect> _effect;
    float _standing = 0.0f;
    bool _walking = false;
};

}  // namespace soiree

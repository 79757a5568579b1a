#pragma once
// The garbage dump: standing still in its volume for dropTime stay notifications throws the
// avatar's whole carried stack in (garbage and bags, or drinks), and the stack is empty again.
// The volume is a trigger collider on the dump's own object. It also offers the cleaners their
// two approach points.
#include <cstdint>

#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace soiree {

class PlayerProgressBar;
class PlayerResourceCollector;

class Garbage : public Component {
public:
    // How long a thrown item hops into the dump before it is destroyed.
    static constexpr float kThrowSeconds = 0.3f;
    static constexpr float kThrowJumpPower = 1.0f;
    // World height of the garbage-full holder once the stack is empty.
    static constexpr float kFullFxRestHeight = -10.0f;

    float dropTime = 30.0f;
    Ref<Transform> garbagePoint;
    Ref<Transform> garbagePoint2;
    Ref<PlayerProgressBar> _playerUsualProgressBar;
    Ref<PlayerProgressBar> _playerFullProgressBar;
    Ref<GameObject> FullTextOBject;  // only whether it is shown is read
    Ref<PlayerResourceCollector> PlayerResourceCollectorSC;
    Ref<AudioSource> GarbageSound;

    Transform* GarbagePoint() const { return garbagePoint.Get(); }
    Transform* GarbagePoint2() const { return garbagePoint2.Get(); }
    float DropTime() const { return dropTime; }
    int32_t Timer() const { return _timer; }
    bool IsTrig() const { return _isTrig; }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Reset();
    void ThrowAway(PlayerResourceCollector& stack);
    void ThrowIn(GameObject& item);

    bool _isTrig = false;
    int32_t _timer = 0;
    Ref<PlayerProgressBar> _playerProgressBar;
};

}  // namespace soiree

#pragma once
// A cleaner's zone under the dump, one per cleaner: when its cleaner steps in it stops and faces the
// dump; standing there for the dump's drop time throws the cleaner's stack in, and the cleaner
// chooses its next seat. Other colliders are ignored.
#include <cstdint>

#include "platform/physics.h"
#include "platform/scene.h"

namespace soiree {

class Garbage;
class OfficerType4;
class OfficerType4ProgressBar;

class GarbageCollider final : public Component {
public:
    // How long a thrown item hops into the zone before it is destroyed.
    static constexpr float kThrowSeconds = 0.3f;
    static constexpr float kThrowJumpPower = 1.0f;

    // Authored.
    Ref<OfficerType4ProgressBar> playerProgressBar;
    Ref<Collider> MyOficer;  // the collider of the cleaner this zone serves

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    int32_t Timer() const { return _timer; }

private:
    bool IsMyOfficer(const Collider& other) const { return MyOficer && &other == MyOficer.Get(); }
    void HideBar();
    void Unload(OfficerType4& cleaner);
    void ThrowIn(GameObject& item);

    int32_t _timer = 0;
    Ref<Garbage> _garbage;
    Ref<OfficerType4> player;
};

}  // namespace soiree

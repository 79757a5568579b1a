#pragma once
// The waiter zones of a bar (`GeneratorColliderOfficer`, `GeneratorColliderOfficer2`): a zone is set while a
// waiter of its point stands in it, and cleared by the bar once that waiter's stack is full, so the waiter
// must enter again to be served.
#include <cstdint>

#include "platform/physics.h"
#include "platform/scene.h"

namespace soiree {

// The behaviour both waiter zones share; the bar reads either through it.
class WaiterZone : public Component {
public:
    bool IsGenerating() const { return _isGenerate; }
    void SetCollider() { _isGenerate = false; }
    // The waiter was sent to the bar while still standing in this zone: no new enter will come, so
    // it is served again as if it had just arrived.
    void ServeAgain() { _isGenerate = true; }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    explicit WaiterZone(int32_t officerInt) : _officerInt(officerInt) {}

private:
    bool IsMyWaiter(const Collider& other) const;

    int32_t _officerInt;
    bool _isGenerate = false;
};

// The zone of the waiter at the bar's first point.
class GeneratorColliderOfficer : public WaiterZone {
public:
    GeneratorColliderOfficer() : WaiterZone(0) {}
    bool IsGenerateOfficer() const { return IsGenerating(); }
};

// The zone of the waiter at the bar's second point.
class GeneratorColliderOfficer2 : public WaiterZone {
public:
    GeneratorColliderOfficer2() : WaiterZone(1) {}
    bool IsGenerateOfficer2() const { return IsGenerating(); }
};

}  // namespace soiree

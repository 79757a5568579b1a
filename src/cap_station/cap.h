#pragma once
// A cap on a shelf of the cap station. It remembers its place on the shelf when it wakes; the
// station hands it to a guest (it rides on the guest's head) and the exit door puts it back there,
// after which it is ready again.
#include "platform/math.h"
#include "platform/scene.h"

namespace soiree {

class Cap : public Component {
public:
    void Awake() override;

    void ToggleCapAvailable(bool toggle) { _isAvailable = toggle; }

    // On its shelf and free to hand out.
    bool IsAvailable() const { return _isAvailable; }
    // The shelf place recorded on wake: parent, local position and local rotation.
    Transform* Parent() const { return _parent.Get(); }
    const Vector3& StartPosition() const { return _startPosition; }
    const Quaternion& StartRotation() const { return _startRotation; }

private:
    bool _isAvailable = true;
    Vector3 _startPosition{0.0f};
    Quaternion _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<Transform> _parent;
};

}  // namespace soiree

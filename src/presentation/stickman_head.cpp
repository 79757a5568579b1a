/*
 * Zeroes the y angle of the head's first child on every update, keeping its x and z angles;
 * further children are untouched.
 */
#include "presentation/stickman_head.h"

#include "platform/authoring.h"

namespace soiree {

void StickmanHead::Start() {
    _transform = transform();
}

void StickmanHead::Update() {
    if (!_transform || _transform->childCount() < 1)
        return;
    Transform& attached = _transform->GetChild(0);
    const Vector3 angles = attached.localEulerAngles();
    attached.SetLocalEulerAngles({angles.x, 0.0f, angles.z});
}

SOIREE_AUTHORED(StickmanHead)

}  // namespace soiree

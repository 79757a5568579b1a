#pragma once
// A camera that trails an object: each fixed step it turns a little towards the object and moves a
// little towards the object's position plus the offset it started with, so it catches up smoothly
// instead of jumping. `followSpeed` and `lookSpeed` are the fractions of the remaining gap closed
// per second (each step closes speed x step length of it, at most all).
#include "platform/math.h"
#include "platform/scene.h"

namespace soiree {

class CameraFollow : public Component {
public:
    Ref<Transform> carTransform;
    float followSpeed = 2.0f;
    float lookSpeed = 5.0f;

    void Start() override;
    void FixedUpdate() override;

    const Vector3& InitialCameraPosition() const { return _initialCameraPosition; }
    const Vector3& InitialCarPosition() const { return _initialCarPosition; }
    const Vector3& AbsoluteInitCameraPosition() const { return _absoluteInitCameraPosition; }

private:
    Vector3 _initialCameraPosition{0.0f};
    Vector3 _initialCarPosition{0.0f};
    Vector3 _absoluteInitCameraPosition{0.0f};  // the camera's offset from the followed object
    bool _started = false;
};

}  // namespace soiree

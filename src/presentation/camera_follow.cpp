/*
 * Start records once how far the camera stands from the followed object, and each FixedUpdate
 * steers back towards that gap, turning first and moving second. If no object is assigned when
 * Start runs, an error is logged and `_started` stays false, so assigning one afterwards does not
 * wake the component.
 */
#include "presentation/camera_follow.h"

#include "platform/authored_json.h"
#include "platform/log.h"

namespace soiree {

void CameraFollow::Start() {
    if (!carTransform) {
        Log::Error(gameObject().Path() + ": CameraFollow needs carTransform");
        return;
    }
    _initialCameraPosition = transform().position();
    _initialCarPosition = carTransform->position();
    // A world-space difference: when the followed object turns, the camera does not swing round
    // with it.
    _absoluteInitCameraPosition = _initialCameraPosition - _initialCarPosition;
    _started = true;
}

void CameraFollow::FixedUpdate() {
    if (!_started || !carTransform)
        return;
    const float step = scene().time().deltaTime;
    const Vector3 target = carTransform->position();
    Transform& camera = transform();
    const Vector3 toTarget = target - camera.position();
    // A zero-length direction gives no rotation to look along, so within a millionth of a unit
    // (squared, 1e-12) the camera keeps its present rotation.
    if (glm::dot(toTarget, toTarget) > 1e-12f) {
        const Quaternion wanted = math::LookRotation(toTarget, math::kUp);
        camera.SetRotation(math::Slerp(camera.rotation(), wanted, math::Clamp01(lookSpeed * step)));
    }
    const Vector3 position = camera.position();
    const Vector3 wantedPosition = target + _absoluteInitCameraPosition;
    // With followSpeed 2 and a 0.02 s step, 4% of the gap closes. A 0.6 s step would give 1.2,
    // which the clamp cuts to 1 so the camera lands on the spot instead of passing it.
    camera.SetPosition(position + (wantedPosition - position) * math::Clamp01(followSpeed * step));
}

namespace {

AuthoredJson ShowVector(const Vector3& v) {
    return AuthoredJson::array({v.x, v.y, v.z});
}
AuthoredJson ShowInitialCamera(const CameraFollow& c) {
    return ShowVector(c.InitialCameraPosition());
}
AuthoredJson ShowInitialCar(const CameraFollow& c) {
    return ShowVector(c.InitialCarPosition());
}
AuthoredJson ShowOffset(const CameraFollow& c) {
    return ShowVector(c.AbsoluteInitCameraPosition());
}

}  // namespace

SOIREE_AUTHORED(CameraFollow, Field("carTransform", &CameraFollow::carTransform),
                Field("followSpeed", &CameraFollow::followSpeed, NotNegative),
                Field("lookSpeed", &CameraFollow::lookSpeed, NotNegative),
                Shown("initialCameraPosition", ShowInitialCamera),
                Shown("initialCarPosition", ShowInitialCar), Shown("absoluteInitCameraPosition", ShowOffset))

}  // namespace soiree

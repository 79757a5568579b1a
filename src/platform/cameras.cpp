/*
 * Turns the poses that virtual cameras ask for into the one pose of the scene camera, and converts
 * points between world and screen. In each late step the brain picks the live virtual camera,
 * reads its State, mixes that with the outgoing view while a blend runs, and writes the result to
 * the driven camera. The projection methods keep no cache: they read the transform and screen size
 * at each call, so before the step they still answer for the previous pose.
 */
#include "platform/cameras.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/authored_json.h"
#include "platform/log.h"
#include "platform/ui_screen.h"

namespace soiree {
namespace {

// Points closer to the camera plane than this are projected as if at this depth, so a point at
// the camera's own position gives finite numbers.
constexpr float kMinimumProjectionDepth = 1e-6f;

// The first stamp is 1, so a camera that was never enabled, at 0, sorts before one that was.
int64_t NextActivationStamp() {
    static int64_t stamp = 0;
    return ++stamp;
}

// Clamping first lets callers pass a time beyond the end. EaseInOut at 0.25 gives 0.0625 * 2.5 =
// 0.156, a slow start.
float Eased(CameraBlendCurve curve, float t) {
    t = math::Clamp01(t);
    switch (curve) {
        case CameraBlendCurve::Cut:
            return 1.0f;
        case CameraBlendCurve::Linear:
            return t;
        case CameraBlendCurve::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
    }
    // Reached only by a value outside the enumerators, which is then treated as linear.
    return t;
}

CameraPose Mix(const CameraPose& from, const CameraPose& to, float weight) {
    return {math::Lerp(from.position, to.position, weight), math::Slerp(from.rotation, to.rotation, weight),
            from.fieldOfView + (to.fieldOfView - from.fieldOfView) * weight};
}

}  // namespace

// Casting before the division keeps the fraction: 1920 by 1080 gives about 1.78.
float Camera::aspect() const {
    const Screen& screen = Screen::Of(scene());
    return static_cast<float>(screen.width()) / static_cast<float>(screen.height());
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Transform& pose = transform();
    const Vector3 local = glm::inverse(pose.rotation()) * (worldPoint - pose.position());
    float depth = local.z;
    // Only the divisor is clamped, keeping its sign; the returned z is still the true depth.
    if (std::abs(depth) < kMinimumProjectionDepth)
        depth = depth < 0.0f ? -kMinimumProjectionDepth : kMinimumProjectionDepth;
    const float halfHeight = std::tan(fieldOfView * 0.5f * math::kDegToRad);
    // Dividing by the half extents of the view at this depth puts its edges at -1 and 1. At 60
    // degrees and depth 10 the half height is 5.77, so a point 5.77 up lands on the top edge.
    const Vector2 ndc{local.x / (depth * halfHeight * aspect()), local.y / (depth * halfHeight)};
    const Vector2 size = Screen::Of(scene()).size();
    return {(ndc.x + 1.0f) * 0.5f * size.x, (ndc.y + 1.0f) * 0.5f * size.y, local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    const Vector2 size = Screen::Of(scene()).size();
    const float halfHeight = std::tan(fieldOfView * 0.5f * math::kDegToRad);
    // Undoes the mapping in WorldToScreenPoint: x = 1440 on a 1920 wide screen gives 0.5, halfway
    // from the centre to the right edge.
    const Vector2 ndc{screenPoint.x / size.x * 2.0f - 1.0f, screenPoint.y / size.y * 2.0f - 1.0f};
    const Vector3 local{ndc.x * halfHeight * aspect() * screenPoint.z, ndc.y * halfHeight * screenPoint.z,
                        screenPoint.z};
    return transform().position() + transform().rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
    const Vector3 origin = transform().position();
    // Depth 1 keeps this point apart from the origin, so the difference has a length to normalize.
    const Vector3 through = ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1.0f});
    return {origin, glm::normalize(through - origin)};
}

// Built from position and rotation alone, so a scale on the object does not stretch the view.
Matrix4 Camera::ViewMatrix() const {
    const Matrix4 world =
        glm::translate(Matrix4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(world);
}

Matrix4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView * math::kDegToRad, aspect(), nearClipPlane, farClipPlane);
}

CameraPose VirtualCamera::State() const {
    CameraPose pose;
    pose.fieldOfView = fieldOfView;
    const Transform* followed = follow.Get();
    // The position must be settled before the rotation, since the look direction below starts from
    // it. The offset is added without turning it by the target's rotation.
    pose.position = followed != nullptr ? followed->position() + followOffset : transform().position();
    const Transform* watched = lookAt.Get();
    if (watched != nullptr) {
        pose.rotation = math::LookRotation(watched->position() + lookAtOffset - pose.position);
    } else {
        pose.rotation = transform().rotation();
    }
    return pose;
}

void VirtualCamera::OnEnable() {
    _activationStamp = NextActivationStamp();
}

CameraBrain& CameraBrain::Of(Scene& scene) {
    if (CameraBrain* brain = scene.GetSystem<CameraBrain>())
        return *brain;
    return scene.AddSystem<CameraBrain>();
}

void CameraBrain::SetDefaultBlend(const CameraBlend& blend) {
    // Written as a negated test so that NaN is refused as well; the previous blend then stays.
    if (!(blend.time >= 0.0f)) {
        Log::Error("CameraBrain: blend time must not be negative (got " + std::to_string(blend.time) + ")");
        return;
    }
    _defaultBlend = blend;
}

void CameraBrain::SetDefaultBlendTime(float seconds) {
    SetDefaultBlend({_defaultBlend.curve, seconds});
}

float CameraBrain::BlendWeight() const {
    if (!_blending)
        return 1.0f;
    // The duration is above zero here, because Step starts a blend only with a positive time.
    return Eased(_blendCurve, _blendElapsed / _blendDuration);
}

// Priorities 10, 10 and 5 with stamps 3, 5 and 9 pick the second: the stamp counts only between
// equal priorities. Returns nullptr when no camera is active.
VirtualCamera* CameraBrain::PickLive(const Scene& scene) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : scene.Active<VirtualCamera>()) {
        if (best == nullptr || candidate->priority > best->priority ||
            (candidate->priority == best->priority &&
             candidate->activationStamp() > best->activationStamp())) {
            best = candidate;
        }
    }
    return best;
}

void CameraBrain::Step(Scene& scene, float deltaTime) {
    VirtualCamera* live = PickLive(scene);
    // Leaving here keeps the active camera and pauses a running blend. If the same camera comes
    // back, it is no switch and the blend resumes.
    if (live == nullptr)
        return;

    if (live != _active.Get()) {
        const bool blend =
            _hasPose && _defaultBlend.curve != CameraBlendCurve::Cut && _defaultBlend.time > 0.0f;
        if (blend) {
            // A switch during a blend starts from where the view is now; otherwise the outgoing
            // camera keeps moving (following its target) while the view leaves it.
            _blendFrom = _blending ? Ref<VirtualCamera>() : _active;
            // Kept as the start when there is no outgoing camera to follow, either because a blend
            // was cut short or because that camera is gone.
            _blendFromPose = _pose;
            _blendElapsed = 0.0f;
            // Time and curve are copied, so changing the default blend does not disturb one
            // already running.
            _blendDuration = _defaultBlend.time;
            _blendCurve = _defaultBlend.curve;
        }
        _blending = blend;
        _active = live;
    }

    const CameraPose target = live->State();
    if (_blending) {
        _blendElapsed += deltaTime;
        const VirtualCamera* from = _blendFrom.Get();
        // Refreshing the stored pose each step means that an outgoing camera destroyed halfway
        // leaves its last pose to blend from.
        if (from != nullptr)
            _blendFromPose = from->State();
        // Mixed before the flag is cleared, as BlendWeight needs it. With a duration of 2 and 2.1
        // elapsed the weight clamps to 1, so the last step lands on the target.
        _pose = Mix(_blendFromPose, target, BlendWeight());
        if (_blendElapsed >= _blendDuration)
            _blending = false;
    } else {
        _pose = target;
    }
    _hasPose = true;

    // The pose above advances even when there is no camera to drive; one that appears later gets
    // the current pose.
    Camera* driven = camera.Get();
    if (driven == nullptr)
        driven = scene.FirstActive<Camera>();
    if (driven == nullptr)
        return;
    driven->transform().SetPositionAndRotation(_pose.position, _pose.rotation);
    driven->fieldOfView = _pose.fieldOfView;
}

namespace {

// Looks the brain up with GetSystem rather than CameraBrain::Of, so showing the value does not add
// a brain to the scene.
AuthoredJson ShowLiveCamera(const Camera& camera) {
    const CameraBrain* brain = camera.scene().GetSystem<CameraBrain>();
    const VirtualCamera* active = brain != nullptr ? brain->activeVirtualCamera() : nullptr;
    return active != nullptr ? AuthoredJson(active->gameObject().Path()) : AuthoredJson();
}

AuthoredJson ShowBlending(const Camera& camera) {
    const CameraBrain* brain = camera.scene().GetSystem<CameraBrain>();
    return brain != nullptr && brain->IsBlending();
}

}  // namespace

// The limits keep the tangent of half the angle usable: it is zero at 0 degrees, which would
// divide by zero, and grows without bound towards 180.
SOIREE_AUTHORED(Camera, Field("fieldOfView", &Camera::fieldOfView, Between(1, 179)),
                Field("nearClipPlane", &Camera::nearClipPlane, Positive),
                Field("farClipPlane", &Camera::farClipPlane, Positive),
                Field("backgroundColor", &Camera::backgroundColor), Shown("virtualCamera", ShowLiveCamera),
                Shown("blending", ShowBlending))

SOIREE_AUTHORED(VirtualCamera, Field("follow", &VirtualCamera::follow),
                Field("lookAt", &VirtualCamera::lookAt), Field("followOffset", &VirtualCamera::followOffset),
                Field("lookAtOffset", &VirtualCamera::lookAtOffset),
                Field("fieldOfView", &VirtualCamera::fieldOfView, Between(1, 179)),
                Field("priority", &VirtualCamera::priority), Shown("live", &VirtualCamera::IsLive))

}  // namespace soiree

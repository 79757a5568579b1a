#pragma once
// Cameras: the scene camera that the window renders from, virtual cameras that say where the view
// wants to be, and the camera brain that moves the scene camera to the live virtual camera,
// blending from the previous one when the live one changes.
//
// A virtual camera is live while its object is active and the component enabled; among several
// live ones the highest priority wins, and on a tie the one activated last. Staging a shot is
// therefore: point a virtual camera at something, show its object, hide the main one's; hiding
// it again blends back. The brain runs in the frame's late step (after every LateUpdate), so the
// scene camera's pose is final for drawing and for world-to-screen of the next frame's logic.
//
// Screen points are pixels, origin at the bottom-left, y up (see ui_screen.h); the aspect comes
// from the scene's Screen.
//
// Ownership: Camera and VirtualCamera are components owned by their objects; the brain is a scene
// system owned by the scene. Follow and look-at targets are weak (Ref) and read as absent once
// destroyed. Main thread only; everything here may be called from any hook or handler.
#include <cstdint>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace soiree {

// Vertical field of view of a camera nobody configured, in degrees.
constexpr float kDefaultFieldOfView = 60.0f;
// Blend length of a brain nobody configured, in seconds of scaled time.
constexpr float kDefaultCameraBlendTime = 2.0f;
// What the window clears to where no scene primitive covers it, when nobody chose a colour.
constexpr Color kDefaultBackgroundColor{0.17f, 0.12f, 0.24f, 1.0f};

struct CameraPose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = kDefaultFieldOfView;
};

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length

    Vector3 At(float distance) const { return origin + direction * distance; }
};

// The perspective camera the scene is seen through; its pose is its object's transform.
class Camera : public Component {
public:
    float fieldOfView = kDefaultFieldOfView;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = kDefaultBackgroundColor;  // the backdrop behind everything drawn

    // Width over height of the scene's screen.
    float aspect() const;
    // x and y in screen pixels; z is the distance in front of the camera along its view direction
    // (negative for points behind it, whose x and y are then mirrored and meaningless).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    // The world point at screen position (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    // The ray from the camera's position through a screen point.
    Ray ScreenPointToRay(const Vector2& screenPoint) const;

    // For the renderer: world to view space (left-handed, z forward) and view to clip space
    // (OpenGL's -1..1 depth range).
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
};

// Where the view wants to be: at its follow target plus an offset (or at its own transform without
// one), looking at its look-at target plus an offset (or along its own rotation without one).
class VirtualCamera : public Component {
public:
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vector3 followOffset{0.0f};  // world-space offset from the follow target
    Vector3 lookAtOffset{0.0f};  // world-space offset from the look-at target
    float fieldOfView = kDefaultFieldOfView;
    int priority = 0;

    // The pose this camera asks for now.
    CameraPose State() const;
    bool IsLive() const { return isActiveAndEnabled(); }
    // Orders live cameras of equal priority: larger means activated later.
    int64_t activationStamp() const { return _activationStamp; }

    void OnEnable() override;

private:
    int64_t _activationStamp = 0;
};

enum class CameraBlendCurve { Cut, Linear, EaseInOut };

struct CameraBlend {
    CameraBlendCurve curve = CameraBlendCurve::EaseInOut;
    float time = kDefaultCameraBlendTime;  // seconds of scaled time; 0 cuts
};

// Moves the scene camera to the live virtual camera, blending over the default blend when the
// live camera changes. The first live camera is taken without a blend. While no virtual camera
// is live the scene camera keeps its last pose.
class CameraBrain : public SceneSystem {
public:
    // The scene's brain, added on first use.
    static CameraBrain& Of(Scene& scene);

    // The camera it drives; when empty, the scene's first Camera.
    Ref<Camera> camera;

    const CameraBlend& defaultBlend() const { return _defaultBlend; }
    void SetDefaultBlend(const CameraBlend& blend);
    // Keeps the curve; a negative time is refused with an error.
    void SetDefaultBlendTime(float seconds);

    // The live virtual camera as of the last step, or nullptr.
    VirtualCamera* activeVirtualCamera() const { return _active.Get(); }
    bool IsBlending() const { return _blending; }
    // Weight of the new camera in the running blend after easing, in [0, 1]; 1 when not blending.
    float BlendWeight() const;
    // The pose written to the scene camera at the last step.
    const CameraPose& pose() const { return _pose; }

    // Picks the live camera, advances the blend by `deltaTime` and poses the scene camera.
    void Step(Scene& scene, float deltaTime);
    void LateFrame(Scene& scene, float deltaTime) override { Step(scene, deltaTime); }

private:
    static VirtualCamera* PickLive(const Scene& scene);

    CameraBlend _defaultBlend;
    Ref<VirtualCamera> _active;
    Ref<VirtualCamera> _blendFrom;  // empty while blending from a snapshot
    CameraPose _blendFromPose;      // snapshot of where the blend started
    CameraPose _pose;
    float _blendElapsed = 0.0f;
    float _blendDuration = 0.0f;
    CameraBlendCurve _blendCurve = CameraBlendCurve::EaseInOut;
    bool _blending = false;
    bool _hasPose = false;
};

}  // namespace soiree

/*
 * Hangs three virtual cameras under one rig object, all following and looking at the avatar, and
 * hands them to the controller. It then makes the one real camera, gives it to the scene's brain
 * and sets the blend time. Only the main virtual camera starts active.
 */
#include "content/camera_rig_builder.h"

#include "platform/cameras.h"

namespace soiree {
namespace {

VirtualCamera& AddVirtualCamera(Scene& scene, Transform& rig, const char* name, const PlanCamera& plan,
                                Transform& target, bool active) {
    GameObject& object = scene.CreateObject(name, &rig);
    VirtualCamera& camera = object.AddComponent<VirtualCamera>();
    camera.follow = target;
    camera.lookAt = target;
    camera.followOffset = plan.followOffset;
    camera.lookAtOffset = plan.lookAtOffset;
    camera.fieldOfView = plan.fieldOfView;
    object.SetActive(active);
    return camera;
}

}  // namespace

CameraController& BuildCameraRig(Scene& scene, const LevelPlan& plan, Transform& avatar) {
    GameObject& rig = scene.CreateObject("Cameras");
    CameraController& controller = rig.AddComponent<CameraController>();
    controller.mainCamera = AddVirtualCamera(scene, rig.transform(), "Main", plan.mainCamera, avatar, true);
    controller.sideCamera = AddVirtualCamera(scene, rig.transform(), "Side", plan.sideCamera, avatar, false);
    controller.tutorialCamera = AddVirtualCamera(scene, rig.transform(), "Tutorial", plan.tutorialCamera, avatar, false);

    GameObject& brainObject = scene.CreateObject("Brain", &rig.transform());
    // Read once, so the avatar must already stand at its start. With the avatar at (2, 0, 3) and
    // an offset of (0, 10, -8) the camera begins at (2, 10, -5), with the main camera's field of
    // view.
    brainObject.transform().SetPosition(avatar.position() + plan.mainCamera.followOffset);
    Camera& camera = brainObject.AddComponent<Camera>();
    camera.fieldOfView = plan.mainCamera.fieldOfView;
    CameraBrain& brain = CameraBrain::Of(scene);
    brain.camera = camera;
    brain.SetDefaultBlendTime(plan.cameraBlendTime);
    return controller;
}

}  // namespace soiree
